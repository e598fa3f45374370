// Resumes suspended routines at their points of the frame and fires delayed calls (Invoke).
#pragma once

#include "engine/core/World.h"

namespace engine {

class RoutineScheduler : public LifecycleListener {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler() override;

    [[nodiscard]] static RoutineScheduler& Current();

    /// After the physics step: routines waiting for the fixed step.
    void ResumeFixedStep();
    /// After Update: routines waiting for the next frame or a scaled wait, and due Invokes.
    void ResumeFrame();
    /// At the end of the frame, before destroyed objects are freed.
    void ResumeEndOfFrame();

    void OnComponentDisabled(Component* component, bool objectDeactivated) override;
    void OnComponentDestroyed(Component* component) override;

private:
    World& world_;
};

}  // namespace engine
