/*
 * Moves control between routines and the scheduler. Awaiting a routine links the child to its
 * parent and switches into it; when the child ends, its final awaiter switches back through that
 * link. The other awaiters describe their wait in a request and hand it to the scheduler, which
 * parks the routine.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

#include <utility>

namespace engine {

// ---------------------------------------------------------------- Routine

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test, moving a routine onto itself would destroy the frame it should keep.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Leaves this object empty, so its destructor no longer frees the frame; the caller must.
Routine::Handle Routine::Release() { return std::exchange(handle_, {}); }

// The awaiter only borrows the handle. The awaited Routine still owns the frame and must outlive
// await_resume, which reads the child's promise.
Routine::Awaiter Routine::operator co_await() && noexcept { return Awaiter{handle_}; }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    // A nested routine hands control straight back to the routine awaiting it; a started one
    // returns to the scheduler, which frees it.
    if (const std::coroutine_handle<> next = finished.promise().continuation) return next;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) const noexcept {
    promise_type& promise = child.promise();
    promise.continuation = parent;
    // Passed down at each level: if a routine in slot 3 awaits a second, which awaits a third,
    // both carry 3.
    promise.task = parent.promise().task;
    // Returning the child's handle resumes it in place of the parent, without nesting another
    // resume call on the stack.
    return child;
}

void Routine::Awaiter::await_resume() const {
    // The child is null when an empty Routine was awaited: await_ready lets that through without
    // suspending.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::HasCurrent() && RoutineScheduler::Current().IsRunning(*this);
}

// ---------------------------------------------------------------- awaiters

void detail::Suspend(Routine::Handle routine, const WaitRequest& request) {
    RoutineScheduler::Current().Suspend(routine, request);
}

void detail::OperationAwaiter::await_suspend(Routine::Handle routine) const {
    // Here the waiter is the operation itself, not the awaiter, and no ready function is set.
    Suspend(routine, {.kind = WaitKind::Operation, .waiter = operation.get()});
}

void NextFrame::await_suspend(Routine::Handle routine) const {
    detail::Suspend(routine, {.kind = detail::WaitKind::NextFrame});
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
    detail::Suspend(routine, {.kind = detail::WaitKind::Seconds, .seconds = seconds});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
    detail::Suspend(routine, {.kind = detail::WaitKind::SecondsRealtime, .seconds = seconds});
}

void WaitForFixedUpdate::await_suspend(Routine::Handle routine) const {
    detail::Suspend(routine, {.kind = detail::WaitKind::FixedUpdate});
}

void WaitForEndOfFrame::await_suspend(Routine::Handle routine) const {
    detail::Suspend(routine, {.kind = detail::WaitKind::EndOfFrame});
}

detail::OperationAwaiter operator co_await(AsyncOperationPtr operation) {
    return detail::OperationAwaiter{std::move(operation)};
}

}  // namespace engine
