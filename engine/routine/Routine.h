// Routines: game code that waits and resumes over frames, written as C++20 coroutines.
//
// This folder owns routines, the scheduler that resumes them at their points of the frame, and
// the one-shot delayed calls of components (Invoke). It sees components only through their
// lifecycle notices and the world's active flags; it knows nothing of the game.
//
// A routine is a member function returning engine::Routine:
//
//     engine::Routine LevelController::DelayShowSettlement() {
//         co_await engine::WaitForSeconds{2};
//         ...
//     }
//     StartRoutine(DelayShowSettlement());
//
// StartRoutine runs it at once up to its first co_await. It belongs to the component that
// started it and ends for good when that component's object is deactivated or destroyed
// (disabling only the component does not stop it). Where each wait resumes:
//
//     NextFrame{}                 routine phase (after Update) of the next frame
//     WaitForSeconds{t}           routine phase of the first later frame with t scaled seconds
//                                 gone (frozen while Time::timeScale is 0)
//     WaitForSecondsRealtime{t}   same with unscaled time
//     WaitForFixedUpdate{}        after the physics of the next fixed step
//     WaitForEndOfFrame{}         end of this frame, after drawing
//     WaitUntil{pred}, WaitWhile{pred}
//                                 goes on at once when already satisfied; else checked in the
//                                 routine phase of every later frame
//     an AsyncOperationPtr        routine phase of the first later frame in which it is done
//     another Routine             runs it inside this one to its end (its exceptions rethrow)
//
// StartRoutine on an inactive object logs an error and starts nothing. An exception that
// escapes a started routine is logged as an error naming its object and ends that routine.
// Never write a routine as a capturing lambda: the captures die with the lambda object.
#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/routine/RoutineFramePool.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

class Routine {
public:
    struct promise_type;
    struct Awaiter;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// A routine that was never started or awaited is discarded with its frame.
    ~Routine();

    /// `co_await SomeRoutine();` runs the routine inside the awaiting one, to its end.
    Awaiter operator co_await() && noexcept;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    [[nodiscard]] Handle Release();

    Handle handle_;
};

struct Routine::promise_type {
    static constexpr std::uint32_t kNoTask = 0xffffffffu;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

    std::coroutine_handle<> continuation;  // the routine awaiting this one; null for a started one
    std::uint32_t task = kNoTask;          // the scheduler's slot of the started routine it runs in
    std::exception_ptr exception;
};

struct Routine::Awaiter {
    Handle child;

    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
    void await_resume() const;
};

/// Refers to a started routine without owning it; empty when StartRoutine refused to start.
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// False once the routine has ended or was stopped, and for an empty handle.
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] bool IsEmpty() const { return generation_ == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: empty; live routines never have generation 0
};

namespace detail {

enum class WaitKind : std::uint8_t { NextFrame, Seconds, SecondsRealtime, FixedUpdate, EndOfFrame, Condition, Operation };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    void* waiter = nullptr;               // the awaiter object, alive in the routine's frame
    bool (*ready)(void* waiter) = nullptr;  // for conditions
};

/// Parks the routine until the request is met; called by the awaiters below.
void Suspend(Routine::Handle routine, const WaitRequest& request);

struct OperationAwaiter {
    AsyncOperationPtr operation;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    // Takes a double so that `WaitForSeconds{delay}` takes float and double variables alike
    // (brace initialisation would reject a narrowing double).
    constexpr explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    constexpr explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

template <typename Predicate>
struct WaitUntil {
    Predicate predicate;

    bool await_ready() { return static_cast<bool>(predicate()); }
    void await_suspend(Routine::Handle routine) {
        detail::Suspend(routine, {.kind = detail::WaitKind::Condition, .waiter = this, .ready = &Ready});
    }
    void await_resume() const noexcept {}
    static bool Ready(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->predicate()); }
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

template <typename Predicate>
struct WaitWhile {
    Predicate predicate;

    bool await_ready() { return !static_cast<bool>(predicate()); }
    void await_suspend(Routine::Handle routine) {
        detail::Suspend(routine, {.kind = detail::WaitKind::Condition, .waiter = this, .ready = &Ready});
    }
    void await_resume() const noexcept {}
    static bool Ready(void* self) { return !static_cast<bool>(static_cast<WaitWhile*>(self)->predicate()); }
};
template <typename Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

/// `co_await operation;` (found by argument-dependent lookup on AsyncOperationPtr).
[[nodiscard]] detail::OperationAwaiter operator co_await(AsyncOperationPtr operation);

}  // namespace engine
