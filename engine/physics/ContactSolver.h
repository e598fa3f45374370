// Internal to the physics world: sequential impulses on contact points. Velocities are solved
// with friction and restitution; overlap is removed with separate "push" velocities that move
// bodies apart without adding energy, so resting bodies stay still.
#pragma once

#include "engine/physics/Narrowphase.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::phys {

struct SolverBody {
    Vector3 v{0, 0, 0}, w{0, 0, 0};    // velocity; kinematic bodies keep theirs
    Vector3 pv{0, 0, 0}, pw{0, 0, 0};  // push velocity, used for this step's positions only
    Vector3 invMass{0, 0, 0};          // per world axis, zero where the body cannot move
    glm::mat3 invInertia{0.0f};
    Vector3 com{0, 0, 0};
    /// An awake dynamic body. Impulses leave the others (the world, kinematic bodies, sleepers)
    /// as they are, so the solver does not apply them there.
    bool moves = false;
};

/// x, y, z and a zero in one register. The iterations work on vectors lane by lane, which
/// rounds exactly as the same sums on Vector3 components do, in a third of the instructions.
using Lanes = float __attribute__((vector_size(16)));

/// One direction `d` an impulse acts along at a point (the normal or a friction tangent),
/// with what the iterations need of it worked out once per step: the lever arms crossed with
/// it, and the move and turn a unit impulse gives each body.
struct SolverAxis {
    Lanes d{}, rAxD{}, rBxD{};
    Lanes turnA{}, turnB{};
    Lanes moveA{}, moveB{};
};

/// A contact point as the world keeps it from step to step.
struct SolverPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float separation = 0;
    // Accumulated impulses, carried over to the next step when the point persists.
    float normalImpulse = 0, t1Impulse = 0, t2Impulse = 0;
};

struct SolverContact {
    std::uint32_t a = 0, b = 0;  // solver body indices; 0 is the immovable world
    float friction = 0.6f, restitution = 0;
    int count = 0;
    SolverPoint points[kMaxManifoldPoints];
};

/// What the iterations need of a point, worked out once per step and dropped after it (apart
/// from the contacts, so that keeping and copying contacts stays cheap).
struct SolverPointWork {
    SolverAxis axes[3];  // along normal, t1, t2
    float normalMass = 0, t1Mass = 0, t2Mass = 0;
    float velocityTarget = 0;
    float pushImpulse = 0;
};

/// A body's velocities and push velocities while the iterations run.
struct SolverMotion {
    Lanes v{}, w{}, pv{}, pw{};
};

/// The solver's buffers, kept by the caller so that a step allocates nothing once they have
/// grown: kMaxManifoldPoints points per contact, and a motion per body index.
struct SolverWork {
    std::vector<SolverPointWork> points;
    std::vector<SolverMotion> motions;
};

struct SolverSettings {
    int velocityIterations = 8;
    int pushIterations = 4;
    float slop = 0.005f;               // overlap left alone, so resting contacts persist
    float pushFraction = 0.2f;         // share of the overlap removed per step
    float maxPush = 0.2f;              // metres per step
    float restitutionThreshold = 1.0f; // slower impacts do not bounce
};

/// Fills masses and targets from the points' positions and normals, applies the carried-over
/// impulses, then iterates.
void SolveContacts(std::span<SolverBody> bodies, std::span<SolverContact> contacts, float dt,
                   const SolverSettings& settings, SolverWork& work);

}  // namespace engine::phys
