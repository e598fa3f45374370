// Internal to the physics world: a collider's shape resolved into world space, so the
// narrowphase and the queries never look at transforms. A sphere is a capsule whose segment
// has no length; a box is a centre, three unit axes and half extents.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::phys {

/// World pose of a transform (position, rotation, component-wise scale) found in one walk.
struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};

    [[nodiscard]] Vector3 Apply(const Vector3& local) const {
        // Most colliders sit at their object's origin.
        if (local == Vector3{0, 0, 0}) return position;
        return position + rotation * (scale * local);
    }
};

/// The transform's world position, rotation and (lossy) scale.
[[nodiscard]] Pose WorldPose(const Transform& transform);
/// The same, written in place (a step reads every moving body's pose into its slot).
void ReadWorldPose(const Transform& transform, Pose& out);

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box };

struct WorldShape {
    // What a round shape uses comes first, within one cache line: a step rebuilds every
    // bullet's sphere.
    ShapeKind kind = ShapeKind::Sphere;
    float radius = 0;
    Vector3 center{0, 0, 0};
    // Sphere and capsule: the core segment (p0 == p1 for a sphere) and the radius around it.
    Vector3 p0{0, 0, 0}, p1{0, 0, 0};
    // Box: columns are the box's unit axes in world space; half extents along them.
    glm::mat3 axes{1.0f};
    Vector3 half{0, 0, 0};

    [[nodiscard]] bool IsRound() const { return kind != ShapeKind::Box; }
};

// TakesNoRoom, SetSphere and ShapeBounds are inline: a step calls them for every collider
// that moved (every bullet in flight), where a call costs as much as the work.

/// A point: a box with no extent on any axis, or a sphere or capsule of radius zero around a
/// single point. (A flat box, such as a floor of no thickness, still takes room.)
[[nodiscard]] inline bool TakesNoRoom(const WorldShape& s) {
    if (s.kind == ShapeKind::Box) return s.half == Vector3{0, 0, 0};
    return s.radius == 0 && s.p0 == s.p1;
}

// Written in place: shapes are rebuilt for every collider that moved.
inline void SetSphere(WorldShape& s, const Vector3& center, float radius) {
    s.kind = ShapeKind::Sphere;
    s.center = s.p0 = s.p1 = center;
    s.radius = radius;
}
void SetCapsule(WorldShape& s, const Vector3& p0, const Vector3& p1, float radius);
void SetBox(WorldShape& s, const Vector3& center, const Quaternion& rotation, const Vector3& half);

[[nodiscard]] inline Bounds ShapeBounds(const WorldShape& s) {
    if (s.kind == ShapeKind::Box) {
        const Vector3 ext =
            glm::abs(s.axes[0]) * s.half.x + glm::abs(s.axes[1]) * s.half.y + glm::abs(s.axes[2]) * s.half.z;
        return {s.center - ext, s.center + ext};
    }
    const Vector3 r{s.radius, s.radius, s.radius};
    return {glm::min(s.p0, s.p1) - r, glm::max(s.p0, s.p1) + r};
}

/// Distance along `direction` (unit) at which a ray from `origin` enters the shape, up to
/// `maxDistance`; a ray that starts inside the shape does not hit it.
[[nodiscard]] bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                                float maxDistance, float& distance, Vector3& normal);

/// Volume, centroid and inertia (for unit density, about the centroid, world axes).
struct MassShape {
    float volume = 0;
    Vector3 centroid{0, 0, 0};
    glm::mat3 inertia{0.0f};
};
[[nodiscard]] MassShape ShapeMass(const WorldShape& shape);

}  // namespace engine::phys
