// Kills a soldier model as a ragdoll with a random or a given impulse.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeBuilderFwd.h"

class HumanoidObj;
class RoleAnimator;

class RogdollUnit : public engine::Component {
public:
    engine::Ref<::HumanoidObj> HumanoidObj;
    /// Bounds of each axis of the random death impulse.
    engine::Vector3 ShootForceMin{-3, 4, 4};
    engine::Vector3 ShootForceMax{3, 7, 8};
    engine::Ref<RoleAnimator> _animator;

    /// Ragdoll with an impulse drawn between ShootForceMin and ShootForceMax.
    void BeBoom();
    void BeBoom(const engine::Vector3& dir);

    static void Reflect(engine::TypeBuilder<RogdollUnit>& type);
};
