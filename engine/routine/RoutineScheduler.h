// Resumes suspended routines at their points of the frame and fires delayed calls (Invoke).
// Application::Frame calls the three Resume phases; the world tells it when components stop
// running, so that a component's routines and delayed calls end with it.
#pragma once

#include "engine/core/World.h"
#include "engine/routine/InvokeQueue.h"
#include "engine/routine/Routine.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RoutineScheduler : public LifecycleListener {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    [[nodiscard]] static RoutineScheduler& Current();
    [[nodiscard]] static bool HasCurrent();

    /// After the physics step: routines waiting for the fixed step.
    void ResumeFixedStep();
    /// After Update: routines waiting for the next frame, a wait, a condition or an async
    /// operation, in the order they began waiting; then due Invokes.
    void ResumeFrame();
    /// At the end of the frame, before destroyed objects are freed.
    void ResumeEndOfFrame();

    void OnComponentDisabled(Component* component, bool objectDeactivated) override;
    void OnComponentDestroyed(Component* component) override;

    // ---- routines (what Component::StartRoutine and its siblings call) ----
    /// Runs `routine` up to its first suspension; an empty handle when it cannot start.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const Component* owner, const RoutineHandle& handle);
    void StopAll(const Component* owner);
    [[nodiscard]] bool IsRunning(const RoutineHandle& handle) const;
    /// Started routines that have not ended yet.
    [[nodiscard]] std::size_t RunningCount() const { return live_; }
    /// Parks a routine at one of the awaiters of Routine.h.
    void Suspend(Routine::Handle routine, const detail::WaitRequest& request);

    [[nodiscard]] InvokeQueue& invokes() { return invokes_; }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    struct Task {
        Component* owner = nullptr;  // null once the owner was freed while the routine ran
        Routine::Handle root;        // owns the frames of the routine and those it awaits
        std::coroutine_handle<> leaf;  // the innermost awaiting frame: where to resume
        std::uint32_t generation = 0;  // 0 while the slot is free
        bool running = false;          // on the call stack right now
        bool stopRequested = false;    // stopped while running: ended when it next suspends
    };

    struct Waiting {
        std::uint32_t task;  // kNone once resumed or dropped
        std::uint32_t generation;
        detail::WaitKind kind;
        int frame;     // frame in which the wait began
        double until;  // timed waits
        void* waiter;
        bool (*ready)(void*);
    };

    [[nodiscard]] bool IsCurrent(const Waiting& waiting) const;
    [[nodiscard]] bool IsReady(const Waiting& waiting) const;
    [[nodiscard]] std::vector<Waiting>& ListFor(detail::WaitKind kind);
    void Walk(std::vector<Waiting>& list);
    void Resume(std::uint32_t index);
    void StopTask(std::uint32_t index);
    void End(std::uint32_t index);

    World& world_;
    std::vector<Task> tasks_;
    std::vector<std::uint32_t> freeTasks_;
    std::vector<Waiting> frameWaits_, fixedWaits_, endOfFrameWaits_;
    std::size_t live_ = 0;
    InvokeQueue invokes_;
};

}  // namespace engine
