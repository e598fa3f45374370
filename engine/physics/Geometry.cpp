/*
 * Answers distance questions about segments and oriented boxes without keeping any state. Points
 * are moved into the box's own frame, where its faces line up with the axes, and the results are
 * turned back into world space. The segment search is built on the signed distance, so it works
 * the same whether the segment passes outside the box or through it.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b, float& t) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of almost no length counts as the point a, which avoids dividing by zero.
    t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, float& s,
                           float& t, Vector3& c1, Vector3& c2) {
    constexpr float kEps = 1e-12f;
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    if (a <= kEps && e <= kEps) {
        s = t = 0;
    } else if (a <= kEps) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            t = 0;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            // This equals a * e times the squared sine of the angle between the segments, so
            // testing it against a * e below judges the angle whatever the lengths.
            const float denom = a * e - b * b;
            // Parallel segments: any s works; 0 keeps the result deterministic.
            s = denom > kEps * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for the chosen s, not yet limited to the segment. When it falls off an
            // end, t is pinned there and s is worked out again for that end point.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

float BoxSignedDistance(const WorldShape& box, const Vector3& p) {
    // How far the point lies beyond the face on each axis; negative means within that pair of
    // faces.
    const Vector3 q = glm::abs(ToBoxLocal(box, p)) - box.half;
    const Vector3 outside = glm::max(q, Vector3{0, 0, 0});
    // Only one of the two terms is nonzero. For half extents of 1, the point (3, 0, 0) gives q =
    // (2, -1, -1) and distance 2, and the centre gives -1, its distance to the nearest face.
    return glm::length(outside) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}

PointContact BoxBallContact(const WorldShape& box, const Vector3& p, float radius) {
    const Vector3 local = ToBoxLocal(box, p);
    const Vector3& h = box.half;
    // Clamping leaves an inner point where it is, so a zero difference means the centre is inside
    // and gives no direction for the normal.
    Vector3 surface = glm::clamp(local, -h, h);
    const Vector3 diff = local - surface;
    const float d2 = glm::dot(diff, diff);
    Vector3 localNormal;
    float separation;
    if (d2 > 1e-12f) {
        const float dist = std::sqrt(d2);
        localNormal = diff / dist;
        separation = dist - radius;
    } else {
        // The centre is inside: leave through the nearest face.
        int axis = 0;
        float depth = h.x - std::abs(local.x);
        for (int i = 1; i < 3; ++i) {
            const float d = h[i] - std::abs(local[i]);
            if (d < depth) {
                depth = d;
                axis = i;
            }
        }
        // A centre exactly on the middle plane leaves on the positive side, so the normal is never
        // zero.
        const float sign = local[axis] < 0 ? -1.0f : 1.0f;
        localNormal = Vector3{0, 0, 0};
        localNormal[axis] = sign;
        surface[axis] = sign * h[axis];
        // The ball has to travel the depth and its own radius to get clear: depth 0.2 and radius
        // 0.5 give -0.7.
        separation = -depth - radius;
    }
    const Vector3 normal = box.axes * localNormal;
    const Vector3 onBox = box.center + box.axes * surface;
    const Vector3 onBall = p - normal * radius;
    return {(onBox + onBall) * 0.5f, normal, separation};
}

float DeepestOnSegment(const WorldShape& box, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    if (glm::dot(ab, ab) < 1e-12f) return 0;
    auto f = [&](float t) { return BoxSignedDistance(box, a + ab * t); };
    // Golden-section search: the signed distance of a convex shape is convex along a line.
    constexpr float kGolden = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 20; ++i) {
        // The smaller value tells which end piece cannot hold the minimum. The golden ratio makes
        // one old probe land where the next one is needed, so each round costs one evaluation; 20
        // rounds shrink the range to about 0.00007 of the segment.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search closes in on an end without landing on it, so both ends are tried too. They must
    // win by more than the tolerance, which keeps the middle of the range for a segment parallel
    // to a face.
    float best = (lo + hi) * 0.5f;
    float bestValue = f(best);
    for (float end : {0.0f, 1.0f}) {
        const float v = f(end);
        if (v < bestValue - 1e-6f) {
            best = end;
            bestValue = v;
        }
    }
    return best;
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    // Rotation of b in a's frame; the epsilon keeps near-parallel edge axes from
    // reporting a false separation.
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    const Vector3 dw = b.center - a.center;
    const float t[3] = {glm::dot(dw, a.axes[0]), glm::dot(dw, a.axes[1]), glm::dot(dw, a.axes[2])};
    const Vector3& ha = a.half;
    const Vector3& hb = b.half;
    // On each axis the boxes are apart if their centres lie farther from each other than the sum
    // of their projected half sizes. One such axis is enough to answer no.
    for (int i = 0; i < 3; ++i) {
        const float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        if (std::abs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            // The centre offset projected on the cross product of a's axis i and b's axis j. That
            // axis is not unit length, but the radii carry the same factor, so the comparison
            // holds.
            const float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    // None of the 15 possible axes (3 + 3 face normals and 9 edge pairs) separates the boxes.
    return true;
}

}  // namespace engine::phys
