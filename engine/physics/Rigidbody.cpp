/*
 * Keeps a rigid body's motion state between physics steps: calls here only store velocities or add
 * to pending sums, and nothing in them moves the transform. Velocity, force and torque calls first
 * turn away kinematic bodies, then record the value, then wake the body. Enabling registers with
 * the current world, while disabling and destruction leave through world_.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(this);
}

Vector3 Rigidbody::velocity() const { return isKinematic ? kinematicVelocity_ : velocity_; }

Vector3 Rigidbody::angularVelocity() const { return isKinematic ? kinematicAngularVelocity_ : angularVelocity_; }

// One flag serves all callers, so after a velocity warning a rejected force on the same body is
// silent.
bool Rigidbody::RejectIfKinematic(const char* what) {
    if (!isKinematic) return false;
    if (!warnedKinematic_) {
        warnedKinematic_ = true;
        Log::Warning("Rigidbody on \"{}\" is kinematic, so its {} is ignored: move its transform, or clear isKinematic first",
                     name(), what);
    }
    return true;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (RejectIfKinematic("velocity")) return;
    velocity_ = v;
    // Zero is stored without waking, so stopping a resting body leaves it asleep.
    if (v != Vector3{0, 0, 0}) WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (RejectIfKinematic("angular velocity")) return;
    angularVelocity_ = w;
    if (w != Vector3{0, 0, 0}) WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (RejectIfKinematic("force")) return;
    switch (mode) {
        // Each mode has its own sum because mass and time enter differently; forces of 10 and 5
        // along one axis leave 15 pending.
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: impulse_ += force; break;
        case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (RejectIfKinematic("torque")) return;
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;
        case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
    }
    WakeUp();
}

void Rigidbody::Sleep() {
    if (isKinematic) return;
    sleeping_ = true;
    stillTime_ = 0;
    velocity_ = angularVelocity_ = Vector3{0, 0, 0};
    // Pending pushes are dropped too, so a force added just before Sleep is lost.
    force_ = acceleration_ = impulse_ = velocityChange_ = Vector3{0, 0, 0};
    torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ = Vector3{0, 0, 0};
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    stillTime_ = 0;
}

// sleeping_ may stay set when a sleeping body turns kinematic, hence the extra test.
bool Rigidbody::IsSleeping() const { return !isKinematic && sleeping_; }

void Rigidbody::OnEnable() {
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

}  // namespace engine
