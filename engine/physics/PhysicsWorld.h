// The physics step: integrates rigid bodies, finds overlapping and touching pairs, and queues
// trigger and collision events to be sent after the step.
#pragma once

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    [[nodiscard]] static PhysicsWorld& Current();

    void Step(float dt);
    /// Sends OnTriggerEnter / OnCollisionEnter for the pairs found by the last step.
    void DispatchEvents();
};

}  // namespace engine
