/*
 * Resolves transforms and colliders into world-space shapes, then answers where a ray enters such
 * a shape and how its mass is spread. The setters write only the fields their kind uses and leave
 * the others as they were, so readers test the kind before touching axes, half or the segment. Ray
 * queries go through RaycastShape, which picks the box or the round path and applies the distance
 * limit. The formulas rely on a unit ray direction and on orthonormal box axes.
 */
#include "engine/physics/Shape.h"

#include "engine/core/Transform.h"
#include "engine/physics/Geometry.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine::phys {

Pose WorldPose(const Transform& transform) {
    Pose pose;
    ReadWorldPose(transform, pose);
    return pose;
}

void ReadWorldPose(const Transform& transform, Pose& out) {
    // A root's world pose is its local one: read in place, without asking three times.
    if (!transform.parent()) {
        out.position = transform.localPosition();
        out.rotation = transform.localRotation();
        out.scale = transform.localScale();
        return;
    }
    out.position = transform.position();
    out.rotation = transform.rotation();
    out.scale = transform.lossyScale();
}

void SetCapsule(WorldShape& s, const Vector3& p0, const Vector3& p1, float radius) {
    s.kind = ShapeKind::Capsule;
    s.center = (p0 + p1) * 0.5f;
    s.p0 = p0;
    s.p1 = p1;
    s.radius = radius;
}

void SetBox(WorldShape& s, const Vector3& center, const Quaternion& rotation, const Vector3& half) {
    s.kind = ShapeKind::Box;
    s.center = center;
    // The columns are orthonormal only for a unit quaternion; RayBox and ShapeMass use the
    // transpose as the inverse on that ground.
    s.axes = glm::mat3_cast(rotation);
    s.half = half;
}

namespace {

// Solves t² + 2bt + c = 0, which has no leading factor because n is a unit vector. With radius 1
// at the origin, o = (0,0,-3) and n = (0,0,1): b = -3, c = 8, disc = 1, so t = 2.
bool RaySphere(const Vector3& center, float radius, const Vector3& o, const Vector3& n, float& t, Vector3& normal) {
    const Vector3 m = o - center;
    const float b = glm::dot(m, n);
    const float c = glm::dot(m, m) - radius * radius;
    // Outside the ball and heading away from it.
    if (c > 0 && b > 0) return false;
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    // The nearer root lies behind the origin, as it does when the ray starts within the ball.
    if (t < 0) return false;
    normal = glm::normalize(o + n * t - center);
    return true;
}

bool RayCylinder(const Vector3& p0, const Vector3& p1, float radius, const Vector3& o, const Vector3& n, float& t,
                 Vector3& normal) {
    const Vector3 d = p1 - p0, m = o - p0;
    const float dd = glm::dot(d, d), nd = glm::dot(n, d), md = glm::dot(m, d);
    // Removing the parts along the axis turns this into a ray against a circle. The division needs
    // a segment with length, which RayRound checks before calling.
    const Vector3 mPerp = m - d * (md / dd), nPerp = n - d * (nd / dd);
    const float a = glm::dot(nPerp, nPerp);
    if (a < 1e-12f) return false;  // along the axis: the caps decide
    const float b = glm::dot(mPerp, nPerp);
    const float c = glm::dot(mPerp, mPerp) - radius * radius;
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    // nPerp is shorter than a unit vector when the ray is slanted, so a stays in the quadratic and
    // t still measures distance along n.
    t = (-b - std::sqrt(disc)) / a;
    if (t < 0) return false;
    // Fraction of the segment at the hit. Beyond either end the surface belongs to the end balls,
    // which RayRound tests separately.
    const float s = (md + t * nd) / dd;
    if (s < 0 || s > 1) return false;
    normal = glm::normalize(mPerp + nPerp * t);
    return true;
}

bool RayRound(const WorldShape& s, const Vector3& o, const Vector3& n, float& t, Vector3& normal) {
    float along;
    const Vector3 nearest = ClosestOnSegment(o, s.p0, s.p1, along);
    // Tested for the whole shape first: a ray starting midway along a long capsule is outside both
    // end balls and would otherwise hit one of them from within.
    if (glm::dot(o - nearest, o - nearest) <= s.radius * s.radius) return false;
    bool hit = false;
    float best = 0;
    Vector3 bestNormal{0, 1, 0};
    float candidate;
    Vector3 candidateNormal;
    auto consider = [&](bool found) {
        if (found && (!hit || candidate < best)) {
            hit = true;
            best = candidate;
            bestNormal = candidateNormal;
        }
    };
    consider(RaySphere(s.p0, s.radius, o, n, candidate, candidateNormal));
    // A segment shorter than about 1e-6 is treated as one ball, which also keeps RayCylinder from
    // dividing by zero.
    if (s.kind == ShapeKind::Capsule && glm::dot(s.p1 - s.p0, s.p1 - s.p0) > 1e-12f) {
        consider(RaySphere(s.p1, s.radius, o, n, candidate, candidateNormal));
        consider(RayCylinder(s.p0, s.p1, s.radius, o, n, candidate, candidateNormal));
    }
    t = best;
    normal = bestNormal;
    return hit;
}

// Clips the ray against three pairs of parallel planes in the box's own frame; it hits if the last
// entry comes before the first exit. With half extents of 1, local origin (-3,0,0) and direction
// +x, enter is 2, exit is 4 and the normal is -x.
bool RayBox(const WorldShape& s, const Vector3& o, const Vector3& n, float& t, Vector3& normal) {
    const glm::mat3 toLocal = glm::transpose(s.axes);
    const Vector3 lo = toLocal * (o - s.center), ln = toLocal * n;
    float enter = -1e30f, exit = 1e30f;
    int enterAxis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(lo[i]) > s.half[i]) inside = false;
        // A ray parallel to a pair of planes never crosses them: it either misses outright or is
        // not limited by this axis.
        if (std::abs(ln[i]) < 1e-12f) {
            if (std::abs(lo[i]) > s.half[i]) return false;
            continue;
        }
        float t1 = (-s.half[i] - lo[i]) / ln[i], t2 = (s.half[i] - lo[i]) / ln[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
    }
    if (inside || enterAxis < 0 || enter > exit || enter < 0) return false;
    Vector3 localNormal{0, 0, 0};
    // The face entered looks against the ray, so its normal has the opposite sign to the direction
    // on that axis.
    localNormal[enterAxis] = ln[enterAxis] > 0 ? -1.0f : 1.0f;
    t = enter;
    normal = s.axes * localNormal;
    return true;
}

}  // namespace

bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal) {
    float t;
    const bool hit = shape.kind == ShapeKind::Box ? RayBox(shape, origin, direction, t, normal)
                                                  : RayRound(shape, origin, direction, t, normal);
    // On a miss distance is left alone, but normal may already have been overwritten.
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}

MassShape ShapeMass(const WorldShape& s) {
    MassShape m;
    m.centroid = s.center;
    const float pi = glm::pi<float>();
    if (s.kind == ShapeKind::Box) {
        const Vector3& h = s.half;
        m.volume = 8.0f * h.x * h.y * h.z;
        // Density is one, so volume stands for mass. Half extents (1,2,3) give volume 48 and a
        // first diagonal entry of 16 * (4 + 9) = 208.
        const glm::mat3 local(glm::vec3{m.volume / 3.0f * (h.y * h.y + h.z * h.z), 0, 0},
                              glm::vec3{0, m.volume / 3.0f * (h.x * h.x + h.z * h.z), 0},
                              glm::vec3{0, 0, m.volume / 3.0f * (h.x * h.x + h.y * h.y)});
        m.inertia = s.axes * local * glm::transpose(s.axes);
        return m;
    }
    const float r = s.radius, r2 = r * r;
    const float ballVolume = 4.0f / 3.0f * pi * r2 * r;
    const Vector3 axis = s.p1 - s.p0;
    const float length = glm::length(axis);
    if (length < 1e-6f) {
        m.volume = ballVolume;
        m.inertia = glm::mat3(0.4f * ballVolume * r2);
        return m;
    }
    // A capsule as a cylinder plus a ball split into its two end caps.
    const float cylinderVolume = pi * r2 * length;
    m.volume = cylinderVolume + ballVolume;
    const float alongAxis = cylinderVolume * r2 * 0.5f + ballVolume * 0.4f * r2;
    // Each half ball's centroid lies 3r/8 beyond the cylinder's end; shifting both to the
    // capsule's centre adds length²/4 and 3/8 * length * r to the ball's own 0.4 r².
    const float across = cylinderVolume * (3.0f * r2 + length * length) / 12.0f +
                         ballVolume * (0.4f * r2 + length * length * 0.25f + 0.375f * length * r);
    const Vector3 u = axis / length;
    // Gives alongAxis in the direction u and across at right angles to it, with no need to build a
    // full basis.
    m.inertia = glm::mat3(across) + (alongAxis - across) * glm::outerProduct(u, u);
    return m;
}

}  // namespace engine::phys
