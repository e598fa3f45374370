#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {

namespace {

/// Fills `axis` for direction `d` and returns the effective mass along it.
float PrepareAxis(const SolverBody& a, const SolverBody& b, const Vector3& rA, const Vector3& rB, const Vector3& d,
                  SolverAxis& axis) {
    axis.rAxD = glm::cross(rA, d);
    axis.rBxD = glm::cross(rB, d);
    axis.turnA = a.invInertia * axis.rAxD;
    axis.turnB = b.invInertia * axis.rBxD;
    axis.moveA = a.invMass * d;
    axis.moveB = b.invMass * d;
    const float k = glm::dot(d * d, a.invMass + b.invMass) + glm::dot(axis.rAxD, axis.turnA) +
                    glm::dot(axis.rBxD, axis.turnB);
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

/// The velocity of b relative to a at the point, along the axis's direction `d`.
[[gnu::always_inline]] inline float SpeedAlong(const Vector3& va, const Vector3& wa, const Vector3& vb,
                                               const Vector3& wb, const Vector3& d, const SolverAxis& axis) {
    return glm::dot(vb - va, d) + glm::dot(wb, axis.rBxD) - glm::dot(wa, axis.rAxD);
}

/// An impulse of `lambda` along the axis's direction: pushes b, pulls a. Inlined: the
/// iterations call it for every point and axis, where a call costs as much as the work.
[[gnu::always_inline]] inline void ApplyAlong(Vector3& va, Vector3& wa, Vector3& vb, Vector3& wb, bool movesA,
                                              bool movesB, const SolverAxis& axis, float lambda) {
    if (movesA) {
        va -= axis.moveA * lambda;
        wa -= axis.turnA * lambda;
    }
    if (movesB) {
        vb += axis.moveB * lambda;
        wb += axis.turnB * lambda;
    }
}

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

Vector3 RelativeVelocity(const SolverBody& a, const SolverBody& b, const SolverPointWork& w) {
    return b.v + glm::cross(b.w, w.rB) - a.v - glm::cross(a.w, w.rA);
}

// Each takes the contact and the work of its points.
void Prepare(std::span<SolverBody> bodies, const SolverContact& c, SolverPointWork* work, float dt,
             const SolverSettings& s) {
    SolverBody& a = bodies[c.a];
    SolverBody& b = bodies[c.b];
    for (int i = 0; i < c.count; ++i) {
        const SolverPoint& p = c.points[i];
        SolverPointWork& w = work[i];
        w.rA = p.point - a.com;
        w.rB = p.point - b.com;
        // A basis fixed by the normal alone, so carried-over friction impulses keep meaning.
        w.t1 = glm::normalize(std::abs(p.normal.x) < 0.57f ? glm::cross(p.normal, Vector3{1, 0, 0})
                                                            : glm::cross(p.normal, Vector3{0, 1, 0}));
        w.t2 = glm::cross(p.normal, w.t1);
        w.normalMass = PrepareAxis(a, b, w.rA, w.rB, p.normal, w.axes[0]);
        w.t1Mass = PrepareAxis(a, b, w.rA, w.rB, w.t1, w.axes[1]);
        w.t2Mass = PrepareAxis(a, b, w.rA, w.rB, w.t2, w.axes[2]);
        const float approach = glm::dot(RelativeVelocity(a, b, w), p.normal);
        // A gap may close within this step, but no further.
        w.velocityTarget = p.separation > 0 ? -p.separation / dt : 0.0f;
        if (approach < -s.restitutionThreshold && c.restitution > 0)
            w.velocityTarget = std::max(w.velocityTarget, -c.restitution * approach);
        w.pushImpulse = 0;
        Apply(a, b, w.rA, w.rB, p.normal * p.normalImpulse + w.t1 * p.t1Impulse + w.t2 * p.t2Impulse);
    }
}

void SolveVelocity(std::span<SolverBody> bodies, SolverContact& c, const SolverPointWork* work) {
    SolverBody& a = bodies[c.a];
    SolverBody& b = bodies[c.b];
    for (int i = 0; i < c.count; ++i) {
        SolverPoint& p = c.points[i];
        const SolverPointWork& w = work[i];
        const float maxFriction = c.friction * p.normalImpulse;
        for (int k = 0; k < 2; ++k) {
            const Vector3& t = k == 0 ? w.t1 : w.t2;
            const SolverAxis& axis = w.axes[k + 1];
            float& accumulated = k == 0 ? p.t1Impulse : p.t2Impulse;
            const float mass = k == 0 ? w.t1Mass : w.t2Mass;
            const float lambda = -mass * SpeedAlong(a.v, a.w, b.v, b.w, t, axis);
            const float next = std::clamp(accumulated + lambda, -maxFriction, maxFriction);
            ApplyAlong(a.v, a.w, b.v, b.w, a.moves, b.moves, axis, next - accumulated);
            accumulated = next;
        }
        const float vn = SpeedAlong(a.v, a.w, b.v, b.w, p.normal, w.axes[0]);
        const float next = std::max(p.normalImpulse - w.normalMass * (vn - w.velocityTarget), 0.0f);
        ApplyAlong(a.v, a.w, b.v, b.w, a.moves, b.moves, w.axes[0], next - p.normalImpulse);
        p.normalImpulse = next;
    }
}

void SolvePush(std::span<SolverBody> bodies, const SolverContact& c, SolverPointWork* work, float dt,
               const SolverSettings& s) {
    SolverBody& a = bodies[c.a];
    SolverBody& b = bodies[c.b];
    for (int i = 0; i < c.count; ++i) {
        const SolverPoint& p = c.points[i];
        SolverPointWork& w = work[i];
        const float overlap = -p.separation - s.slop;
        if (overlap <= 0) continue;
        const float target = std::min(s.pushFraction * overlap, s.maxPush) / dt;
        const float dv = SpeedAlong(a.pv, a.pw, b.pv, b.pw, p.normal, w.axes[0]);
        const float next = std::max(w.pushImpulse - w.normalMass * (dv - target), 0.0f);
        ApplyAlong(a.pv, a.pw, b.pv, b.pw, a.moves, b.moves, w.axes[0], next - w.pushImpulse);
        w.pushImpulse = next;
    }
}

}  // namespace

void SolveContacts(std::span<SolverBody> bodies, std::span<SolverContact> contacts, float dt,
                   const SolverSettings& settings, std::vector<SolverPointWork>& work) {
    if (work.size() < contacts.size() * kMaxManifoldPoints) work.resize(contacts.size() * kMaxManifoldPoints);
    SolverPointWork* first = work.data();
    auto workOf = [first](std::size_t contact) { return first + contact * kMaxManifoldPoints; };
    for (std::size_t k = 0; k < contacts.size(); ++k) Prepare(bodies, contacts[k], workOf(k), dt, settings);
    for (int it = 0; it < settings.velocityIterations; ++it)
        for (std::size_t k = 0; k < contacts.size(); ++k) SolveVelocity(bodies, contacts[k], workOf(k));
    for (int it = 0; it < settings.pushIterations; ++it)
        for (std::size_t k = 0; k < contacts.size(); ++k) SolvePush(bodies, contacts[k], workOf(k), dt, settings);
}

}  // namespace engine::phys
