/*
 * Switches a model between its animated state and a ragdoll. Awake records the local pose of each
 * body part, OnEnable restores those poses and makes the parts kinematic, and CollisionHandler
 * releases them once per revival. BodyParts must be filled before Awake, since parts added later
 * have no recorded pose to return to.
 */
#include "game/crowd/HumanoidObj.h"

#include "game/crowd/RoleAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TypeRegistry.h"

void HumanoidObj::Reflect(engine::TypeBuilder<HumanoidObj>& type) {
    type.Field("animator", &HumanoidObj::animator)
        .Field("midSpine", &HumanoidObj::midSpine)
        .Field("BodyParts", &HumanoidObj::BodyParts);
}

void HumanoidObj::Awake() {
    _pose.clear();
    for (const auto& body : BodyParts)
        if (engine::Rigidbody* rb = body.Get()) {
            engine::Transform* t = rb->transform();
            _pose.push_back({t, t->localPosition(), t->localRotation()});
        }
}

void HumanoidObj::OnEnable() { Revive(); }

void HumanoidObj::Revive() {
    for (const Pose& pose : _pose)
        if (engine::Transform* t = pose.part.Get()) {
            t->SetLocalPosition(pose.position);
            t->SetLocalRotation(pose.rotation);
        }
    for (const auto& body : BodyParts)
        if (engine::Rigidbody* rb = body.Get()) {
            rb->isKinematic = true;
            rb->useGravity = true;
        }
    if (RoleAnimator* a = animator.Get()) a->SetEnabled(true);
    _isAlive = true;
}

void HumanoidObj::CollisionHandler(const engine::Vector3& force) {
    if (!_isAlive) return;
    _isAlive = false;
    // The animator stops first, or it would keep writing limb rotations over the physics.
    if (RoleAnimator* a = animator.Get()) a->SetEnabled(false);
    // The parts must leave kinematic mode before the impulse, because forces do not move a
    // kinematic body.
    for (const auto& body : BodyParts)
        if (engine::Rigidbody* rb = body.Get()) rb->isKinematic = false;
    if (engine::Rigidbody* spine = midSpine.Get()) spine->AddForce(force, engine::ForceMode::Impulse);
}

void HumanoidObj::AddBodyPartComp() {
    std::vector<engine::Rigidbody*> found;
    // Starts at the children, so a rigid body on this object itself is not collected.
    for (engine::Transform* child : transform()->children()) child->gameObject()->GetComponentsInChildren(found, true);
    // Appends without clearing, so a second call lists the same bodies again.
    for (engine::Rigidbody* rb : found) BodyParts.push_back(rb);
}
