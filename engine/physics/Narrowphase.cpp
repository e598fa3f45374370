/*
 * Decides whether two world shapes overlap and, for solid pairs, builds the contact points between
 * them. Both entry points choose a routine by shape kind: spheres and capsules are handled as
 * segments with a radius, boxes by separating axes and face clipping, and mixed pairs with the box
 * first. Round shapes gather points through AddPoint, which merges near duplicates, while two
 * boxes produce either one edge point or a clipped face reduced to four. Normals in the finished
 * manifold run from the first shape to the second, whichever order a routine worked in.
 */
#include "engine/physics/Narrowphase.h"

#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {

namespace {

// Stands in when two centres coincide and give no direction.
constexpr Vector3 kFallbackNormal{0, 1, 0};

/// Adds a point unless one already lies within `mergeDistance`; when full, the shallowest
/// point gives way to a deeper one.
void AddPoint(Manifold& m, const ManifoldPoint& p, float mergeDistance) {
    for (int i = 0; i < m.count; ++i) {
        const Vector3 d = m.points[i].point - p.point;
        // Of two points this close only the deeper stays, so one spot does not use up several
        // places in the manifold.
        if (glm::dot(d, d) < mergeDistance * mergeDistance) {
            if (p.separation < m.points[i].separation) m.points[i] = p;
            return;
        }
    }
    if (m.count < kMaxManifoldPoints) {
        m.points[m.count++] = p;
        return;
    }
    int shallowest = 0;
    for (int i = 1; i < m.count; ++i)
        if (m.points[i].separation > m.points[shallowest].separation) shallowest = i;
    // A new point no deeper than the shallowest one kept is dropped.
    if (p.separation < m.points[shallowest].separation) m.points[shallowest] = p;
}

void AddBallBall(Manifold& m, const Vector3& ca, float ra, const Vector3& cb, float rb, float margin) {
    const Vector3 d = cb - ca;
    const float dist = glm::length(d);
    const float separation = dist - ra - rb;
    if (separation >= margin) return;
    // Dividing by a distance near zero would give a useless normal.
    const Vector3 n = dist > 1e-6f ? d / dist : kFallbackNormal;
    // The point lies halfway between the surfaces. With both radii 1 and centres 1.5 apart, the
    // separation is -0.5 and the point sits 0.75 from ca, between the surfaces at 0.5 and 1.
    AddPoint(m, {ca + n * (ra + separation * 0.5f), n, separation}, 0.1f * std::min(ra, rb) + 1e-3f);
}

void CollideRound(const WorldShape& a, const WorldShape& b, float margin, Manifold& m) {
    float s, t;
    Vector3 ca, cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t, ca, cb);
    // The closest pair goes in first; an end point that coincides with it is merged by AddPoint.
    AddBallBall(m, ca, a.radius, cb, b.radius, margin);
    // Capsules lying side by side touch along a line: their end points keep them from rocking.
    if (a.kind == ShapeKind::Capsule)
        for (const Vector3& end : {a.p0, a.p1}) AddBallBall(m, end, a.radius, ClosestOnSegment(end, b.p0, b.p1, t), b.radius, margin);
    if (b.kind == ShapeKind::Capsule)
        for (const Vector3& end : {b.p0, b.p1}) AddBallBall(m, ClosestOnSegment(end, a.p0, a.p1, t), a.radius, end, b.radius, margin);
}

/// Box first, round shape second: the normals point from the box towards the round shape.
void CollideBoxRound(const WorldShape& box, const WorldShape& round, float margin, Manifold& m) {
    const float merge = 0.1f * round.radius + 1e-3f;
    auto add = [&](const Vector3& p) {
        const PointContact c = BoxBallContact(box, p, round.radius);
        if (c.separation < margin) AddPoint(m, {c.point, c.normal, c.separation}, merge);
    };
    if (round.kind == ShapeKind::Sphere) {
        add(round.center);
        return;
    }
    // The deepest point can lie between the ends, as when a capsule crosses a box edge. The ends
    // are added as well to support a capsule lying flat, and those near the deepest point merge
    // with it.
    const float t = DeepestOnSegment(box, round.p0, round.p1);
    add(round.p0 + (round.p1 - round.p0) * t);
    add(round.p0);
    add(round.p1);
}

// Inlined: a face contact clips four times, where a call and the wrap-around's division cost as
// much as the work.
[[gnu::always_inline]] inline int ClipPolygon(const Vector3* in, int count, const Vector3& n, float d, Vector3* out) {
    // Keeps the part of the polygon where dot(x, n) <= d, walking its edges in order and adding a
    // point wherever one crosses the plane. With da = -1 and db = 3 the cut lies a quarter of the
    // way from a to b. The division is reached only when the two ends are on different sides, so
    // da - db is not zero there.
    int written = 0;
    for (int k = 0; k < count; ++k) {
        const Vector3& a = in[k];
        const Vector3& b = in[k + 1 == count ? 0 : k + 1];
        const float da = glm::dot(a, n) - d, db = glm::dot(b, n) - d;
        if (da <= 0) out[written++] = a;
        if ((da <= 0) != (db <= 0)) out[written++] = a + (b - a) * (da / (da - db));
    }
    return written;
}

/// Keeps the four points that span the contact area best: the deepest, the one farthest from
/// it, and the two that make the largest triangles on either side of their line.
void ReduceToFour(ManifoldPoint* points, int count, Manifold& m) {
    if (count <= kMaxManifoldPoints) {
        for (int i = 0; i < count; ++i) m.points[m.count++] = points[i];
        return;
    }
    // All candidates come from one reference face and share its normal.
    const Vector3 n = points[0].normal;
    int i0 = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].separation < points[i0].separation) i0 = i;
    int i1 = i0;
    // Starts below any squared distance, so the first point is always accepted.
    float far = -1;
    for (int i = 0; i < count; ++i) {
        const Vector3 d = points[i].point - points[i0].point;
        if (glm::dot(d, d) > far) {
            far = glm::dot(d, d);
            i1 = i;
        }
    }
    int i2 = i0, i3 = i0;
    float most = 0, least = 0;
    const Vector3 edge = points[i1].point - points[i0].point;
    for (int i = 0; i < count; ++i) {
        // The sign tells on which side of the line i0-i1 the point lies, and the size is twice the
        // triangle's area. If one side has no points, its index stays at i0.
        const float area = glm::dot(glm::cross(edge, points[i].point - points[i0].point), n);
        if (area > most) {
            most = area;
            i2 = i;
        }
        if (area < least) {
            least = area;
            i3 = i;
        }
    }
    // The four indices may repeat, so a point already in the manifold is skipped and fewer than
    // four can result.
    for (int i : {i0, i1, i2, i3}) {
        bool seen = false;
        for (int k = 0; k < m.count; ++k) seen = seen || (m.points[k].point == points[i].point);
        if (!seen) m.points[m.count++] = points[i];
    }
}

// Tests the three face axes of each box and the nine edge cross products, leaving the manifold
// empty as soon as one axis separates the boxes by more than the margin. Otherwise the axis with
// the largest separation, meaning the least overlap, decides the kind of contact.
void CollideBoxes(const WorldShape& a, const WorldShape& b, float margin, Manifold& m) {
    const Vector3 d = b.center - a.center;
    float absR[3][3];
    // The small addition widens the projected extents slightly, so rounding errs towards contact.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(glm::dot(a.axes[i], b.axes[j])) + 1e-6f;

    float faceA = -1e30f, faceB = -1e30f, edge = -1e30f;
    int axisA = 0, axisB = 0, edgeI = -1, edgeJ = -1;
    Vector3 edgeNormal{0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        // Half the width of b along this axis of a. A box with half extents of 1, turned 45
        // degrees about z, reaches 0.707 + 0.707 = 1.414 along x.
        const float rb = b.half.x * absR[i][0] + b.half.y * absR[i][1] + b.half.z * absR[i][2];
        const float sep = std::abs(glm::dot(d, a.axes[i])) - a.half[i] - rb;
        if (sep > margin) return;
        if (sep > faceA) {
            faceA = sep;
            axisA = i;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half.x * absR[0][j] + a.half.y * absR[1][j] + a.half.z * absR[2][j];
        const float sep = std::abs(glm::dot(d, b.axes[j])) - b.half[j] - ra;
        if (sep > margin) return;
        if (sep > faceB) {
            faceB = sep;
            axisB = j;
        }
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = glm::cross(a.axes[i], b.axes[j]);
            const float len = glm::length(axis);
            if (len < 1e-4f) continue;  // parallel edges: the face axes already cover them
            // Normalized so that edge separations are real distances, comparable with those of the
            // faces.
            axis /= len;
            float ra = 0, rb = 0;
            for (int k = 0; k < 3; ++k) {
                ra += a.half[k] * std::abs(glm::dot(a.axes[k], axis));
                rb += b.half[k] * std::abs(glm::dot(b.axes[k], axis));
            }
            const float sep = std::abs(glm::dot(d, axis)) - ra - rb;
            if (sep > margin) return;
            if (sep > edge) {
                edge = sep;
                edgeI = i;
                edgeJ = j;
                edgeNormal = axis;
            }
        }

    // Face contacts are preferred unless an edge axis is clearly shallower: it keeps resting
    // boxes on flat manifolds instead of flickering single edge points.
    const bool referenceIsB = faceB > faceA + 1e-3f;
    const float face = referenceIsB ? faceB : faceA;
    // With a face separation of -0.1, the edge must be above -0.1 + 0.005 + 0.005 = -0.09 to win.
    if (edgeI >= 0 && edge > face + 5e-3f + 0.05f * std::abs(face)) {
        // The sign of a cross product depends on the axes' directions, so the normal is turned to
        // point from a to b.
        Vector3 n = glm::dot(edgeNormal, d) < 0 ? -edgeNormal : edgeNormal;
        // Moves from each centre to the middle of the touching edge: on a the one farthest along
        // n, on b the one farthest against it. The edge's own axis is left out and gives the
        // segment its length instead.
        Vector3 pa = a.center, pb = b.center;
        for (int k = 0; k < 3; ++k) {
            if (k != edgeI) pa += a.axes[k] * (a.half[k] * (glm::dot(a.axes[k], n) >= 0 ? 1.0f : -1.0f));
            if (k != edgeJ) pb -= b.axes[k] * (b.half[k] * (glm::dot(b.axes[k], n) >= 0 ? 1.0f : -1.0f));
        }
        const Vector3 ea = a.axes[edgeI] * a.half[edgeI], eb = b.axes[edgeJ] * b.half[edgeJ];
        float s, t;
        Vector3 ca, cb;
        ClosestSegmentSegment(pa - ea, pa + ea, pb - eb, pb + eb, s, t, ca, cb);
        const float separation = glm::dot(cb - ca, n);
        if (separation < margin) m.points[m.count++] = {(ca + cb) * 0.5f, n, separation};
        return;
    }

    const WorldShape& ref = referenceIsB ? b : a;
    const WorldShape& inc = referenceIsB ? a : b;
    const int axis = referenceIsB ? axisB : axisA;
    const Vector3 toInc = inc.center - ref.center;
    // Points out of the reference face towards the other box.
    const Vector3 n = ref.axes[axis] * (glm::dot(toInc, ref.axes[axis]) < 0 ? -1.0f : 1.0f);

    // The incident face is the one most nearly facing the reference face: the axis best aligned
    // with n picks the pair of faces, and the sign below picks the one looking back against n.
    int incAxis = 0;
    float incDot = 0;
    for (int j = 0; j < 3; ++j) {
        const float dj = std::abs(glm::dot(inc.axes[j], n));
        if (dj > incDot) {
            incDot = dj;
            incAxis = j;
        }
    }
    const Vector3 incNormal = inc.axes[incAxis] * (glm::dot(inc.axes[incAxis], n) > 0 ? -1.0f : 1.0f);
    const Vector3 incCenter = inc.center + incNormal * inc.half[incAxis];
    const int j1 = (incAxis + 1) % 3, j2 = (incAxis + 2) % 3;
    const Vector3 u1 = inc.axes[j1] * inc.half[j1], u2 = inc.axes[j2] * inc.half[j2];
    // The corners run around the face in order, as clipping needs. Each of the four clips adds at
    // most one corner to a convex polygon, so 4 + 4 = 8 fits the arrays.
    Vector3 polyA[8] = {incCenter + u1 + u2, incCenter - u1 + u2, incCenter - u1 - u2, incCenter + u1 - u2};
    Vector3 polyB[8];
    int count = 4;
    const int i1 = (axis + 1) % 3, i2 = (axis + 2) % 3;
    for (int side : {i1, i2}) {
        const Vector3& u = ref.axes[side];
        const float offset = glm::dot(ref.center, u);
        // Each side clips twice, from polyA to polyB and back, so the result always ends up in
        // polyA.
        count = ClipPolygon(polyA, count, u, offset + ref.half[side], polyB);
        if (count == 0) return;
        count = ClipPolygon(polyB, count, -u, -offset + ref.half[side], polyA);
        if (count == 0) return;
    }

    const Vector3 refCenter = ref.center + n * ref.half[axis];
    // The manifold's normal runs from a to b, so it is reversed when b is the reference.
    const Vector3 normal = referenceIsB ? -n : n;
    ManifoldPoint found[8];
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        const float separation = glm::dot(polyA[k] - refCenter, n);
        // Moves the point halfway to the reference plane: at a separation of -0.02 it shifts 0.01
        // along n.
        if (separation < margin) found[kept++] = {polyA[k] - n * (separation * 0.5f), normal, separation};
    }
    ReduceToFour(found, kept, m);
}

/// Most capsules near a box are decided by their ends or by missing the box grown by the
/// radius; only those passing close to an edge or a corner need the search along the segment.
bool CapsuleTouchesBox(const WorldShape& box, const WorldShape& capsule) {
    const float r = capsule.radius;
    if (BoxSignedDistance(box, capsule.p0) <= r || BoxSignedDistance(box, capsule.p1) <= r) return true;
    const Vector3 a = ToBoxLocal(box, capsule.p0), d = ToBoxLocal(box, capsule.p1) - a;
    float enter = 0, exit = 1;
    for (int k = 0; k < 3; ++k) {
        // The box grown by the radius on every side contains all centres at which a ball could
        // touch it, so a segment missing it cannot touch.
        const float reach = box.half[k] + r;
        // A segment parallel to this pair of planes would divide by zero; it is either between
        // them all along or never.
        if (std::abs(d[k]) < 1e-12f) {
            if (std::abs(a[k]) > reach) return false;
            continue;
        }
        float t1 = (-reach - a[k]) / d[k], t2 = (reach - a[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        // The spans inside the three pairs of planes have no common part, so the segment misses
        // the grown box.
        if (enter > exit) return false;
    }
    // The grown box has square corners where the true reach is rounded, so passing through it is
    // not yet a hit and the real distance decides.
    const float t = DeepestOnSegment(box, capsule.p0, capsule.p1);
    return BoxSignedDistance(box, capsule.p0 + (capsule.p1 - capsule.p0) * t) <= r;
}

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.IsRound() && b.IsRound()) {
        float s, t;
        Vector3 ca, cb;
        ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t, ca, cb);
        const float reach = a.radius + b.radius;
        // Shapes that just touch count as overlapping. Comparing squares avoids a square root.
        return glm::dot(cb - ca, cb - ca) <= reach * reach;
    }
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
    const WorldShape& box = a.kind == ShapeKind::Box ? a : b;
    const WorldShape& round = a.kind == ShapeKind::Box ? b : a;
    if (round.kind == ShapeKind::Sphere) {
        const Vector3 local = ToBoxLocal(box, round.center);
        // Clamping gives the box point nearest the centre, so this is the offset to it, and zero
        // when the centre is inside. With half extents of 1 and a centre at (2, 0, 0) it is (1, 0,
        // 0), which a radius of 1 just reaches.
        const Vector3 outside = local - glm::clamp(local, -box.half, box.half);
        return glm::dot(outside, outside) <= round.radius * round.radius;
    }
    return CapsuleTouchesBox(box, round);
}

void CollideShapes(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    // Clears what a reused manifold held; the routines below only add to it.
    out.count = 0;
    if (a.IsRound() && b.IsRound()) {
        CollideRound(a, b, margin, out);
    } else if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) {
        CollideBoxes(a, b, margin, out);
    } else if (a.kind == ShapeKind::Box) {
        CollideBoxRound(a, b, margin, out);
    } else {
        CollideBoxRound(b, a, margin, out);
        // The box was passed first although it is b, so the normals point from b to a and must be
        // reversed.
        for (int i = 0; i < out.count; ++i) out.points[i].normal = -out.points[i].normal;
    }
}

}  // namespace engine::phys
