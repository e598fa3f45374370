// Internal to the physics world: closest-point routines between points, segments and boxes.
#pragma once

#include "engine/physics/Shape.h"

namespace engine::phys {

/// Closest point to `p` on the segment a-b; `t` in [0, 1] is where it lies.
[[nodiscard]] Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b, float& t);

/// Closest points c1 = p1 + s (q1 - p1) and c2 = p2 + t (q2 - p2) between two segments.
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, float& s,
                           float& t, Vector3& c1, Vector3& c2);

/// `p` in the box's own frame (relative to its centre, along its axes).
[[nodiscard]] inline Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p) {
    return glm::transpose(box.axes) * (p - box.center);
}

/// Signed distance from `p` to the box surface: negative inside.
[[nodiscard]] float BoxSignedDistance(const WorldShape& box, const Vector3& p);

/// Contact between the box and a ball of `radius` around `p`: the normal points from the box
/// towards the ball, `separation` is negative when they overlap, `point` lies midway between
/// the two surfaces.
struct PointContact {
    Vector3 point;
    Vector3 normal;
    float separation;
};
[[nodiscard]] PointContact BoxBallContact(const WorldShape& box, const Vector3& p, float radius);

/// Where on the segment a-b the signed distance to the box is smallest (the closest point when
/// outside, the deepest when inside); the distance is convex along the segment.
[[nodiscard]] float DeepestOnSegment(const WorldShape& box, const Vector3& a, const Vector3& b);

/// Separating-axis test of two boxes; true when they overlap.
[[nodiscard]] bool BoxesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine::phys
