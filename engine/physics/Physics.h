// Scene-wide physics settings and queries: the layer collision table, gravity, ray casts and
// sphere overlaps. They act on the current application's physics world.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;

    [[nodiscard]] Rigidbody* rigidbody() const;
    [[nodiscard]] Transform* transform() const;
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    /// Layers are the game objects' layer numbers, 0 to kMaxLayers - 1.
    static constexpr int kMaxLayers = 32;

    /// Colliders on layers `a` and `b` then neither touch nor trigger each other.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int a, int b);

    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    /// The nearest collider hit by the ray within `maxDistance`, among the layers in
    /// `layerMask`; colliders the ray starts inside are not hit. Queries see every collider
    /// where its transform is now.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = AllLayers, bool includeTriggers = true);
    /// Fills `out` with the colliders touching the sphere; returns their number.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                             int layerMask = AllLayers, bool includeTriggers = true);
    /// Fills `out` with the colliders whose world bounds touch `bounds` (what
    /// `Collider::bounds` reads), in no particular order; returns their number.
    static int OverlapBounds(const Bounds& bounds, std::vector<Collider*>& out, int layerMask = AllLayers,
                             bool includeTriggers = true);
};

}  // namespace engine
