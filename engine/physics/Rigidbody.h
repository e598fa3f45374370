// A rigid body moves the colliders of its object and of its descendants (down to the next
// rigid body) as one. A dynamic body is integrated by the physics step: gravity, forces,
// contacts; the step writes its pose back to the transform. A kinematic body follows its
// transform only; moving it pushes dynamic bodies and it still counts as a body for triggers.
// Bodies at rest fall asleep and cost nothing until something wakes them: a force, a new
// velocity, a moving body touching them, their support going away, or game code moving them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;

enum class ForceMode : std::uint8_t {
    Force,           // newtons, over the step
    Acceleration,    // metres per second², over the step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

/// World axes along which a dynamic body may not move or turn.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 0b000111,
    FreezeRotation = 0b111000,
    FreezeAll = 0b111111,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    /// Linear and angular damping per second.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Switching a kinematic body to dynamic wakes it with the velocity it has been given.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    /// For a kinematic body: how fast its transform moved during the last step.
    [[nodiscard]] Vector3 velocity() const;
    [[nodiscard]] Vector3 angularVelocity() const;
    /// A new velocity wakes the body. A kinematic body ignores it (a warning says so once).
    void SetVelocity(const Vector3& v);
    /// Radians per second about the world axes.
    void SetAngularVelocity(const Vector3& w);

    /// Forces act at the centre of mass and are applied by the next step; they wake the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    static void Reflect(TypeBuilder<Rigidbody>& type);

    void Sleep();
    void WakeUp();
    [[nodiscard]] bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    [[nodiscard]] bool RejectIfKinematic(const char* what);

    Vector3 velocity_{0, 0, 0}, angularVelocity_{0, 0, 0};
    Vector3 kinematicVelocity_{0, 0, 0}, kinematicAngularVelocity_{0, 0, 0};
    // Pending until the next step.
    Vector3 force_{0, 0, 0}, acceleration_{0, 0, 0}, impulse_{0, 0, 0}, velocityChange_{0, 0, 0};
    Vector3 torque_{0, 0, 0}, angularAcceleration_{0, 0, 0}, angularImpulse_{0, 0, 0},
        angularVelocityChange_{0, 0, 0};
    bool sleeping_ = false;
    float stillTime_ = 0;  // seconds spent below the sleep speeds
    bool warnedKinematic_ = false;

    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;
};

}  // namespace engine
