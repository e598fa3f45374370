// A walker on the navigation ground (zombies): it heads straight for its destination on the
// ground plane, speeding up and braking with its acceleration, turns to face where it goes, keeps
// a little apart from other agents and never leaves the registered walkable areas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ActiveList.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>

namespace engine {

class NavMeshAgent final : public Component {
public:
    /// Top speed, metres per second.
    float speed = 3.5f;
    /// Turning speed, degrees per second.
    float angularSpeed = 120;
    /// Metres per second² when speeding up and braking.
    float acceleration = 8;
    /// The agent stops this far from its destination.
    float stoppingDistance = 0;
    /// How far it keeps from other agents (their radii add up).
    float radius = 0.5f;
    /// Faces the way it walks.
    bool updateRotation = true;
    /// Halts where it is, keeping its destination; clearing it walks on.
    bool isStopped = false;

    /// Walks towards `target` (the nearest walkable point to it). False when the agent is not
    /// enabled on an active object.
    bool SetDestination(const Vector3& target);
    [[nodiscard]] Vector3 destination() const { return destination_; }
    [[nodiscard]] bool hasPath() const { return hasPath_; }
    /// Forgets the destination; the agent brakes to a halt.
    void ResetPath() { hasPath_ = false; }
    /// Ground-plane distance left to the destination; 0 without one.
    [[nodiscard]] float remainingDistance() const;
    [[nodiscard]] Vector3 velocity() const { return velocity_; }
    /// Moves the agent at once to `position` (the nearest walkable point), stopped and without a
    /// destination. False when the agent is not enabled on an active object.
    bool Warp(const Vector3& position);

    static void Reflect(TypeBuilder<NavMeshAgent>& type);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static ActiveList<NavMeshAgent>& All();
    [[nodiscard]] Vector3 Separation(const Vector3& position) const;
    void TurnTowards(const Vector3& direction, float deltaTime);

    Vector3 destination_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    bool hasPath_ = false;
    int slot_ = -1;
    // Where Update last placed the agent, and the change clock just after: placing it there
    // again with nothing on it or above it changed since would leave its local position as it
    // is, so a standing agent (the zombies waiting at the finish) skips the walk up its parents.
    Vector3 placedAt_{0, 0, 0};
    std::uint64_t placedClock_ = 0;
    bool placed_ = false;
};

}  // namespace engine
