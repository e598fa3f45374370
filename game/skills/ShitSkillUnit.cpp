/*
 * Activation starts a routine that waits, then spawns the bombs one at a time at the pose the unit
 * has at that moment. PrepareUses fills the pool for those spawns before play.
 */
#include "game/skills/ShitSkillUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/TypeRegistry.h"
#include "game/core/GamePools.h"
#include "game/skills/SkillManager.h"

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
    _thrown = 0;
    StartRoutine(ShootBullet());
}

// Three uses with mCount 6 prewarm and report 18 bombs; SkillManager reserves root slots by that
// number.
int ShitSkillUnit::PrepareUses(int uses) {
    GamePools* pools = GamePools::Instance();
    if (!pools || !mBullet) return 0;
    pools->Prewarm(mBullet, uses * mCount);
    return uses * mCount;
}

engine::Routine ShitSkillUnit::ShootBullet() {
    co_await engine::WaitForSeconds{mDelayTime};
    for (int i = 0; i < mCount; ++i) {
        // Spawned without a parent, so the bomb does not ride along with the crowd. It arrives
        // inactive and is posed first because ShitBullet takes its throw direction from the
        // transform.
        if (engine::GameObject* bomb = SkillManager::Spawn(mBullet, nullptr)) {
            bomb->transform()->SetPosition(transform()->position());
            bomb->transform()->SetRotation(transform()->rotation());
            bomb->SetActive(true);
        }
        ++_thrown;
        co_await engine::WaitForSeconds{mIntervalTime};
    }
}
