/*
 * Solves contacts by applying impulses point by point, over and over, until the bodies' velocities
 * roughly satisfy them all. SolveContacts first prepares every contact on the SolverBody values,
 * then copies the velocities into SolverMotion, iterates there and writes the result back.
 * Accumulated impulses live in the contacts, while masses, targets and push impulses live in the
 * work buffer for one step. A positive normal impulse pushes b along the normal and a against it,
 * and the push pass touches only pv and pw.
 */
#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {

namespace {

Lanes ToLanes(const Vector3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
Vector3 FromLanes(const Lanes& l) { return {l[0], l[1], l[2]}; }

/// x + y + z, added in the order of glm::dot, so that a dot product of lanes is the same float.
[[gnu::always_inline]] inline float Sum3(const Lanes& l) { return l[0] + l[1] + l[2]; }

/// Fills `axis` for direction `d` and returns the effective mass along it.
float PrepareAxis(const SolverBody& a, const SolverBody& b, const Vector3& rA, const Vector3& rB, const Vector3& d,
                  SolverAxis& axis) {
    const Vector3 rAxD = glm::cross(rA, d);
    const Vector3 rBxD = glm::cross(rB, d);
    const Vector3 turnA = a.invInertia * rAxD;
    const Vector3 turnB = b.invInertia * rBxD;
    axis.d = ToLanes(d);
    axis.rAxD = ToLanes(rAxD);
    axis.rBxD = ToLanes(rBxD);
    axis.turnA = ToLanes(turnA);
    axis.turnB = ToLanes(turnB);
    axis.moveA = ToLanes(a.invMass * d);
    axis.moveB = ToLanes(b.invMass * d);
    // The inverse mass is per world axis, so it is weighted by the squared direction. With inverse
    // masses of 1 on both bodies and no lever arm, k is 2 and the mass 0.5: closing at 3 then
    // takes an impulse of 1.5 to stop. If neither body can give way, the result is 0 and the axis
    // never yields an impulse.
    const float k = glm::dot(d * d, a.invMass + b.invMass) + glm::dot(rAxD, turnA) + glm::dot(rBxD, turnB);
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

/// The velocity of b relative to a at the point, along the axis's direction: the three dot
/// products of dot(vb - va, d) + dot(wb, rB × d) - dot(wa, rA × d), lane by lane.
[[gnu::always_inline]] inline float SpeedAlong(const Lanes& va, const Lanes& wa, const Lanes& vb, const Lanes& wb,
                                               const SolverAxis& axis) {
    return Sum3((vb - va) * axis.d) + Sum3(wb * axis.rBxD) - Sum3(wa * axis.rAxD);
}

/// An impulse of `lambda` along the axis's direction: pushes b, pulls a. Inlined: the
/// iterations call it for every point and axis, where a call costs as much as the work.
[[gnu::always_inline]] inline void ApplyAlong(Lanes& va, Lanes& wa, Lanes& vb, Lanes& wb, bool movesA, bool movesB,
                                              const SolverAxis& axis, float lambda) {
    const Lanes l{lambda, lambda, lambda, lambda};
    if (movesA) {
        va -= axis.moveA * l;
        wa -= axis.turnA * l;
    }
    if (movesB) {
        vb += axis.moveB * l;
        wb += axis.turnB * l;
    }
}

// Works on SolverBody itself, for use before the velocities are copied into lanes; the iterations
// use ApplyAlong on the motions instead.
void Apply(SolverBody& a, SolverBody& b, const Vector3& rA, const Vector3& rB, const Vector3& impulse) {
    if (a.moves) {
        a.v -= a.invMass * impulse;
        a.w -= a.invInertia * glm::cross(rA, impulse);
    }
    if (b.moves) {
        b.v += b.invMass * impulse;
        b.w += b.invInertia * glm::cross(rB, impulse);
    }
}

// Each of these takes a contact and the work of its points.
void Prepare(std::span<SolverBody> bodies, const SolverContact& c, SolverPointWork* work, float dt,
             const SolverSettings& s) {
    SolverBody& a = bodies[c.a];
    SolverBody& b = bodies[c.b];
    for (int i = 0; i < c.count; ++i) {
        const SolverPoint& p = c.points[i];
        SolverPointWork& w = work[i];
        const Vector3 rA = p.point - a.com;
        const Vector3 rB = p.point - b.com;
        // A basis fixed by the normal alone, so carried-over friction impulses keep meaning.
        const Vector3 t1 = glm::normalize(std::abs(p.normal.x) < 0.57f ? glm::cross(p.normal, Vector3{1, 0, 0})
                                                                         : glm::cross(p.normal, Vector3{0, 1, 0}));
        // The normal and t1 are perpendicular unit vectors, so this one needs no normalizing.
        const Vector3 t2 = glm::cross(p.normal, t1);
        w.normalMass = PrepareAxis(a, b, rA, rB, p.normal, w.axes[0]);
        w.t1Mass = PrepareAxis(a, b, rA, rB, t1, w.axes[1]);
        w.t2Mass = PrepareAxis(a, b, rA, rB, t2, w.axes[2]);
        const Vector3 relative = b.v + glm::cross(b.w, rB) - a.v - glm::cross(a.w, rA);
        const float approach = glm::dot(relative, p.normal);
        // A gap may close within this step, but no further.
        w.velocityTarget = p.separation > 0 ? -p.separation / dt : 0.0f;
        // The approach speed is negative while the bodies close in. At -3 with restitution 0.5 and
        // a threshold of 1, the target becomes 1.5, so the point leaves at half its closing speed.
        // The larger target wins, so a bounce overrides the allowance for a gap.
        if (approach < -s.restitutionThreshold && c.restitution > 0)
            w.velocityTarget = std::max(w.velocityTarget, -c.restitution * approach);
        // Unlike the contact impulses, the push starts from zero in each step.
        w.pushImpulse = 0;
        // The iterations apply only differences from the accumulated impulses, so the carried-over
        // totals must already be in the velocities. Without this, the clamps would count impulses
        // the bodies never received.
        Apply(a, b, rA, rB, p.normal * p.normalImpulse + t1 * p.t1Impulse + t2 * p.t2Impulse);
    }
}

// Runs one pass over a contact's points, each seeing the velocities left by the one before.
// Friction goes first and the normal last, so that friction cannot undo the normal correction just
// made at the same point.
void SolveVelocity(std::span<const SolverBody> bodies, std::span<SolverMotion> motions, SolverContact& c,
                   const SolverPointWork* work) {
    const bool movesA = bodies[c.a].moves, movesB = bodies[c.b].moves;
    SolverMotion& a = motions[c.a];
    SolverMotion& b = motions[c.b];
    for (int i = 0; i < c.count; ++i) {
        SolverPoint& p = c.points[i];
        const SolverPointWork& w = work[i];
        // The limit comes from the normal impulse so far, which on the first pass is the one
        // carried over. It bounds each tangent separately: friction 0.6 and a normal impulse of 10
        // allow up to 6 along t1 and 6 along t2.
        const float maxFriction = c.friction * p.normalImpulse;
        for (int k = 0; k < 2; ++k) {
            const SolverAxis& axis = w.axes[k + 1];
            float& accumulated = k == 0 ? p.t1Impulse : p.t2Impulse;
            const float mass = k == 0 ? w.t1Mass : w.t2Mass;
            const float lambda = -mass * SpeedAlong(a.v, a.w, b.v, b.w, axis);
            // The total is clamped, not the change. With 5 accumulated, a change of 3 and a limit
            // of 6, the total becomes 6 and only 1 is applied.
            const float next = std::clamp(accumulated + lambda, -maxFriction, maxFriction);
            ApplyAlong(a.v, a.w, b.v, b.w, movesA, movesB, axis, next - accumulated);
            accumulated = next;
        }
        const float vn = SpeedAlong(a.v, a.w, b.v, b.w, w.axes[0]);
        // A later pass may take back earlier impulse, but the total stays at or above zero because
        // contacts push and never pull. From 2, a correction of -3 ends at 0 and applies -2.
        const float next = std::max(p.normalImpulse - w.normalMass * (vn - w.velocityTarget), 0.0f);
        ApplyAlong(a.v, a.w, b.v, b.w, movesA, movesB, w.axes[0], next - p.normalImpulse);
        p.normalImpulse = next;
    }
}

void SolvePush(std::span<const SolverBody> bodies, std::span<SolverMotion> motions, const SolverContact& c,
               SolverPointWork* work, float dt, const SolverSettings& s) {
    const bool movesA = bodies[c.a].moves, movesB = bodies[c.b].moves;
    SolverMotion& a = motions[c.a];
    SolverMotion& b = motions[c.b];
    for (int i = 0; i < c.count; ++i) {
        const SolverPoint& p = c.points[i];
        SolverPointWork& w = work[i];
        // Separation is negative in overlap, so points that are apart or within the slop are
        // skipped.
        const float overlap = -p.separation - s.slop;
        if (overlap <= 0) continue;
        // An overlap of 0.01 beyond the slop, at a fraction of 0.2, asks for 0.002 in this step;
        // with dt 0.02 that is a push speed of 0.1. The cap keeps deep overlaps from being thrown
        // apart.
        const float target = std::min(s.pushFraction * overlap, s.maxPush) / dt;
        const float dv = SpeedAlong(a.pv, a.pw, b.pv, b.pw, w.axes[0]);
        const float next = std::max(w.pushImpulse - w.normalMass * (dv - target), 0.0f);
        ApplyAlong(a.pv, a.pw, b.pv, b.pw, movesA, movesB, w.axes[0], next - w.pushImpulse);
        w.pushImpulse = next;
    }
}

}  // namespace

void SolveContacts(std::span<SolverBody> bodies, std::span<SolverContact> contacts, float dt,
                   const SolverSettings& settings, SolverWork& work) {
    if (work.points.size() < contacts.size() * kMaxManifoldPoints)
        work.points.resize(contacts.size() * kMaxManifoldPoints);
    if (work.motions.size() < bodies.size()) work.motions.resize(bodies.size());
    // Taken after the resize, which may move the storage.
    SolverPointWork* first = work.points.data();
    auto workOf = [first](std::size_t contact) { return first + contact * kMaxManifoldPoints; };
    // Every contact must be prepared before any motion is loaded, since Prepare changes the
    // bodies' velocities.
    for (std::size_t k = 0; k < contacts.size(); ++k) Prepare(bodies, contacts[k], workOf(k), dt, settings);

    // The iterations read and write the motions of the contacts' bodies only.
    const std::span<SolverMotion> motions(work.motions.data(), bodies.size());
    // Bodies that do not move are loaded too, because their velocities enter the relative speeds.
    // A body shared by several contacts is simply loaded again with the same values.
    auto load = [&](std::uint32_t i) {
        const SolverBody& body = bodies[i];
        motions[i] = {ToLanes(body.v), ToLanes(body.w), ToLanes(body.pv), ToLanes(body.pw)};
    };
    for (const SolverContact& c : contacts) {
        load(c.a);
        load(c.b);
    }
    for (int it = 0; it < settings.velocityIterations; ++it)
        for (std::size_t k = 0; k < contacts.size(); ++k) SolveVelocity(bodies, motions, contacts[k], workOf(k));
    for (int it = 0; it < settings.pushIterations; ++it)
        for (std::size_t k = 0; k < contacts.size(); ++k)
            SolvePush(bodies, motions, contacts[k], workOf(k), dt, settings);
    auto store = [&](std::uint32_t i) {
        SolverBody& body = bodies[i];
        // Kinematic and sleeping bodies, and the world at index 0, are left unwritten.
        if (!body.moves) return;
        body.v = FromLanes(motions[i].v);
        body.w = FromLanes(motions[i].w);
        body.pv = FromLanes(motions[i].pv);
        body.pw = FromLanes(motions[i].pw);
    };
    for (const SolverContact& c : contacts) {
        store(c.a);
        store(c.b);
    }
}

}  // namespace engine::phys
