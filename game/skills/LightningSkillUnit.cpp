/*
 * Activation starts the recycle timer, detaches the effect from the crowd and sets the clock back
 * to zero. Update then adds each frame's time to that clock and lights the bolt LitBolt picks from
 * it. Instances are reused from a pool, so the starting state has to be restored in Activation.
 */
#include "game/skills/LightningSkillUnit.h"

#include "engine/core/Time.h"
#include "engine/resources/TypeRegistry.h"
#include "game/skills/SkillManager.h"

#include <cmath>

void LightningSkillUnit::Reflect(engine::TypeBuilder<LightningSkillUnit>& type) {
    type.Inherit<SkillBase>()
        .Field("mDuration", &LightningSkillUnit::mDuration)
        .Field("mDamage", &LightningSkillUnit::mDamage)
        .Field("mBolts", &LightningSkillUnit::mBolts)
        .Field("mStrikeInterval", &LightningSkillUnit::mStrikeInterval);
}

void LightningSkillUnit::Activation() {
    Invoke(&LightningSkillUnit::RecycleSelf, mDuration);
    transform()->SetParent(nullptr, true);
    _elapsed = 0;
    // As the effect is made: every bolt dark until the first one strikes.
    for (const engine::Ref<engine::GameObject>& ref : mBolts)
        if (engine::GameObject* bolt = ref.Get()) bolt->SetActive(false);
}

void LightningSkillUnit::RecycleSelf() { SkillManager::Recycle(gameObject()); }

void LightningSkillUnit::OnDisable() { CancelInvoke(&LightningSkillUnit::RecycleSelf); }

// With mStrikeInterval 0.16 and three bolts, _elapsed 0.20 is 1.25 turns: the fraction is under
// one half, so bolt 1 shows. At 0.26 it is 1.625 turns and none shows. After the last bolt the
// remainder begins again at bolt 0.
int LightningSkillUnit::LitBolt() const {
    if (mBolts.empty() || mStrikeInterval <= 0) return -1;
    const float turns = _elapsed / mStrikeInterval;
    if (turns - std::floor(turns) >= 0.5f) return -1;
    return static_cast<int>(turns) % static_cast<int>(mBolts.size());
}

void LightningSkillUnit::Update() {
    _elapsed += engine::Time::deltaTime;
    const int lit = LitBolt();
    for (std::size_t i = 0; i < mBolts.size(); ++i)
        if (engine::GameObject* bolt = mBolts[i].Get()) bolt->SetActive(static_cast<int>(i) == lit);
}
