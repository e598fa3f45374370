// The shapes a game object occupies in the physics world. A collider takes part while its
// component is enabled and its object active: it joins the world in OnEnable and leaves in
// OnDisable (so inactive objects have no colliders in the world). The world watches the
// collider's transform and reads the pose again only after it or an ancestor changed, so game
// code may move it freely; the shape's fields are set through setters for the same reason, and
// a collider that neither moved nor changed costs a step nothing.
//
// A collider without a rigid body on its object or an ancestor is static. Triggers report
// overlaps (OnTriggerEnter) and never push; solid colliders push dynamic bodies and report
// OnCollisionEnter.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

namespace phys {
struct Pose;
struct WorldShape;
}  // namespace phys

class Collider : public Component {
public:
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Surface response of a solid collider: the two frictions are averaged, the larger
    /// bounciness (0 = none, 1 = full) wins.
    float friction = 0.6f;
    float bounciness = 0.0f;

    /// The rigid body that carries this collider: the enabled Rigidbody on its object or its
    /// nearest ancestor; null for a static collider.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    /// World-space bounds at the object's current pose.
    [[nodiscard]] Bounds bounds() const;

    static void Reflect(TypeBuilder<Collider>& type);

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// Tells the world that a field the shape is made from changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    /// The shape in world space for the object's pose (position, rotation and scale).
    virtual void ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const = 0;
    /// Logs fields that cannot describe a shape, naming the object and the field.
    virtual void ReportBadFields() const {}

    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;
};

}  // namespace engine
