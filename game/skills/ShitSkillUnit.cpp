#include "game/skills/ShitSkillUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TypeRegistry.h"

void ShitSkillUnit::Reflect(engine::TypeBuilder<ShitSkillUnit>& type) {
    type.Inherit<SkillBase>()
        .Field("mBullet", &ShitSkillUnit::mBullet)
        .Field("mCount", &ShitSkillUnit::mCount)
        .Field("mIntervalTime", &ShitSkillUnit::mIntervalTime)
        .Field("mDelayTime", &ShitSkillUnit::mDelayTime);
}

void ShitSkillUnit::Activation() {
    if (!mBullet) {
        engine::Log::Error("ShitSkillUnit on \"{}\": no mBullet to throw", gameObject()->name());
        return;
    }
    StartRoutine(ShootBullet());
}

engine::Routine ShitSkillUnit::ShootBullet() {
    co_await engine::WaitForSeconds{mDelayTime};
    for (int i = 0; i < mCount; ++i) {
        engine::Instantiate(mBullet, transform()->position(), transform()->rotation());
        ++_thrown;
        co_await engine::WaitForSeconds{mIntervalTime};
    }
}
