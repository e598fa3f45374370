// A soldier model's ragdoll: its body parts are kinematic rigid bodies that follow the animated
// pose until death, then fall freely from one impulse. A pooled model gets its pose and its
// kinematic parts back whenever it is enabled again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <vector>

namespace engine {
class Rigidbody;
}
class RoleAnimator;

class HumanoidObj : public engine::Component {
public:
    engine::Ref<RoleAnimator> animator;
    /// The body part that receives the impulse.
    engine::Ref<engine::Rigidbody> midSpine;
    std::vector<engine::Ref<engine::Rigidbody>> BodyParts;

    void Awake() override;
    void OnEnable() override;

    /// Switches to the ragdoll with `force` as an impulse on the spine; a dead ragdoll ignores it.
    void CollisionHandler(const engine::Vector3& force);
    void BeShoot(const engine::Vector3& force) { CollisionHandler(force); }
    /// Collects every rigid body below the object, depth first, into BodyParts.
    void AddBodyPartComp();

    [[nodiscard]] bool IsAlive() const { return _isAlive; }

    static void Reflect(engine::TypeBuilder<HumanoidObj>& type);

private:
    struct Pose {
        engine::Ref<engine::Transform> part;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    void Revive();

    bool _isAlive = true;
    std::vector<Pose> _pose;  // each part's local pose as authored
};
