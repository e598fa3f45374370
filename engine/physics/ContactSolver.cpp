#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {

namespace {

float EffectiveMass(const SolverBody& a, const SolverBody& b, const Vector3& rA, const Vector3& rB, const Vector3& d) {
    const Vector3 ra = glm::cross(rA, d), rb = glm::cross(rB, d);
    const float k = glm::dot(d * d, a.invMass + b.invMass) + glm::dot(ra, a.invInertia * ra) +
                    glm::dot(rb, b.invInertia * rb);
    return k > 1e-12f ? 1.0f / k : 0.0f;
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

void ApplyPush(SolverBody& a, SolverBody& b, const Vector3& rA, const Vector3& rB, const Vector3& impulse) {
    if (a.moves) {
        a.pv -= a.invMass * impulse;
        a.pw -= a.invInertia * glm::cross(rA, impulse);
    }
    if (b.moves) {
        b.pv += b.invMass * impulse;
        b.pw += b.invInertia * glm::cross(rB, impulse);
    }
}

Vector3 RelativeVelocity(const SolverBody& a, const SolverBody& b, const SolverPoint& p) {
    return b.v + glm::cross(b.w, p.rB) - a.v - glm::cross(a.w, p.rA);
}

void Prepare(std::span<SolverBody> bodies, SolverContact& c, float dt, const SolverSettings& s) {
    SolverBody& a = bodies[c.a];
    SolverBody& b = bodies[c.b];
    for (int i = 0; i < c.count; ++i) {
        SolverPoint& p = c.points[i];
        p.rA = p.point - a.com;
        p.rB = p.point - b.com;
        // A basis fixed by the normal alone, so carried-over friction impulses keep meaning.
        p.t1 = glm::normalize(std::abs(p.normal.x) < 0.57f ? glm::cross(p.normal, Vector3{1, 0, 0})
                                                            : glm::cross(p.normal, Vector3{0, 1, 0}));
        p.t2 = glm::cross(p.normal, p.t1);
        p.normalMass = EffectiveMass(a, b, p.rA, p.rB, p.normal);
        p.t1Mass = EffectiveMass(a, b, p.rA, p.rB, p.t1);
        p.t2Mass = EffectiveMass(a, b, p.rA, p.rB, p.t2);
        const float approach = glm::dot(RelativeVelocity(a, b, p), p.normal);
        // A gap may close within this step, but no further.
        p.velocityTarget = p.separation > 0 ? -p.separation / dt : 0.0f;
        if (approach < -s.restitutionThreshold && c.restitution > 0)
            p.velocityTarget = std::max(p.velocityTarget, -c.restitution * approach);
        p.pushImpulse = 0;
        Apply(a, b, p.rA, p.rB, p.normal * p.normalImpulse + p.t1 * p.t1Impulse + p.t2 * p.t2Impulse);
    }
}

void SolveVelocity(std::span<SolverBody> bodies, SolverContact& c) {
    SolverBody& a = bodies[c.a];
    SolverBody& b = bodies[c.b];
    for (int i = 0; i < c.count; ++i) {
        SolverPoint& p = c.points[i];
        const float maxFriction = c.friction * p.normalImpulse;
        for (int k = 0; k < 2; ++k) {
            const Vector3& t = k == 0 ? p.t1 : p.t2;
            float& accumulated = k == 0 ? p.t1Impulse : p.t2Impulse;
            const float mass = k == 0 ? p.t1Mass : p.t2Mass;
            const float lambda = -mass * glm::dot(RelativeVelocity(a, b, p), t);
            const float next = std::clamp(accumulated + lambda, -maxFriction, maxFriction);
            Apply(a, b, p.rA, p.rB, t * (next - accumulated));
            accumulated = next;
        }
        const float vn = glm::dot(RelativeVelocity(a, b, p), p.normal);
        const float next = std::max(p.normalImpulse - p.normalMass * (vn - p.velocityTarget), 0.0f);
        Apply(a, b, p.rA, p.rB, p.normal * (next - p.normalImpulse));
        p.normalImpulse = next;
    }
}

void SolvePush(std::span<SolverBody> bodies, SolverContact& c, float dt, const SolverSettings& s) {
    SolverBody& a = bodies[c.a];
    SolverBody& b = bodies[c.b];
    for (int i = 0; i < c.count; ++i) {
        SolverPoint& p = c.points[i];
        const float overlap = -p.separation - s.slop;
        if (overlap <= 0) continue;
        const float target = std::min(s.pushFraction * overlap, s.maxPush) / dt;
        const Vector3 dv = b.pv + glm::cross(b.pw, p.rB) - a.pv - glm::cross(a.pw, p.rA);
        const float next = std::max(p.pushImpulse - p.normalMass * (glm::dot(dv, p.normal) - target), 0.0f);
        ApplyPush(a, b, p.rA, p.rB, p.normal * (next - p.pushImpulse));
        p.pushImpulse = next;
    }
}

}  // namespace

void SolveContacts(std::span<SolverBody> bodies, std::span<SolverContact> contacts, float dt,
                   const SolverSettings& settings) {
    for (SolverContact& c : contacts) Prepare(bodies, c, dt, settings);
    for (int it = 0; it < settings.velocityIterations; ++it)
        for (SolverContact& c : contacts) SolveVelocity(bodies, c);
    for (int it = 0; it < settings.pushIterations; ++it)
        for (SolverContact& c : contacts) SolvePush(bodies, c, dt, settings);
}

}  // namespace engine::phys
