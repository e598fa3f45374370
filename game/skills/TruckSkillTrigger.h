// The truck charge: a truck drives off down the road ahead of the crowd, faster than it runs,
// and is gone after mDuration. It harms nothing.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "game/skills/SkillBase.h"

class TruckSkillTrigger : public SkillBase {
public:
    static void Reflect(engine::TypeBuilder<TruckSkillTrigger>& type);

    /// Metres per second along its forward direction.
    float mSpeed = 16;
    float mDuration = 3;
    /// Kept with the skill's data; the truck harms nothing.
    int mDamage = 0;

    void Activation() override;
    virtual void RecycleSelf();
    void OnDisable() override;

    engine::Ref<engine::Rigidbody> _rigidbody;

private:
    engine::Ref<engine::Transform> _transform;
};
