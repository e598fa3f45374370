/*
 * Ties a collider's place in the physics world to its component being enabled. Removal, shape
 * changes and body lookups go through world_, and are skipped or answered locally while it is
 * null.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(slot_);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Without a world, the search starts at the collider's own object and climbs, passing over
    // disabled bodies.
    if (world_) return world_->CurrentBody(this);
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->enabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    phys::WorldShape shape;
    ComputeWorldShape(phys::WorldPose(*transform()), shape);
    return phys::ShapeBounds(shape);
}

}  // namespace engine
