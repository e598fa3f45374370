// The rally cry: a ring of light and rising sparks around the crowd. It stays on the road where
// it started while the crowd runs on, and clears itself away after mDuration.
#pragma once

#include "engine/resources/TypeBuilderFwd.h"
#include "game/skills/SkillBase.h"

class InstigateSkillUnit : public SkillBase {
public:
    static void Reflect(engine::TypeBuilder<InstigateSkillUnit>& type);

    float mDuration = 2;

    void Activation() override;
    virtual void RecycleSelf();
    void OnDisable() override;
};
