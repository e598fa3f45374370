// The lightning strike: bolts fall one after another on the road ahead of the crowd, each
// flashing for a moment, with sparks where they land. It stays where it started while the
// crowd runs on, and clears itself away after mDuration. It harms nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "game/skills/SkillBase.h"

#include <vector>

class LightningSkillUnit : public SkillBase {
public:
    static void Reflect(engine::TypeBuilder<LightningSkillUnit>& type);

    float mDuration = 2;
    /// Kept with the skill's data; a strike harms nothing.
    int mDamage = 0;
    /// The bolts, struck in turn.
    std::vector<engine::Ref<engine::GameObject>> mBolts;
    /// Seconds from one bolt to the next; each shows for the first half of its turn.
    float mStrikeInterval = 0.16f;

    void Activation() override;
    virtual void RecycleSelf();
    void Update() override;
    void OnDisable() override;

    /// The bolt showing now; -1 between flashes.
    [[nodiscard]] int LitBolt() const;

private:
    float _elapsed = 0;
};
