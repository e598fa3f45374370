// What OnCollisionEnter receives: the other side of a contact, seen from the receiver.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its rigid body; null when it is static
    GameObject* gameObject = nullptr;
    Vector3 point{0, 0, 0};          // the deepest contact point
    Vector3 normal{0, 1, 0};         // unit, from the other collider towards the receiver
    /// The receiver's velocity minus the other's when they met.
    Vector3 relativeVelocity{0, 0, 0};
};

}  // namespace engine
