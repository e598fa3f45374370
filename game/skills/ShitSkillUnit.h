// The stink bombs: after mDelayTime the unit, riding with the crowd, throws mCount bombs down
// the road one every mIntervalTime. The bombs fly and vanish by themselves (ShitBullet).
#pragma once

#include "engine/resources/Prefab.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/routine/Routine.h"
#include "game/skills/SkillBase.h"

#include <memory>

class ShitSkillUnit : public SkillBase {
public:
    static void Reflect(engine::TypeBuilder<ShitSkillUnit>& type);

    std::shared_ptr<engine::Prefab> mBullet;
    int mCount = 6;
    float mIntervalTime = 0.2f;
    float mDelayTime = 0.2f;

    void Activation() override;
    /// Makes the bombs of `uses` throws.
    int PrepareUses(int uses) override;

    /// Bombs thrown so far.
    [[nodiscard]] int Thrown() const { return _thrown; }

private:
    engine::Routine ShootBullet();

    int _thrown = 0;
};
