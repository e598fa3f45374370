// The routine and delayed-call members that Component declares; they hand over to the
// application's routine scheduler.
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

#include <utility>

namespace engine {

namespace {
// Calls that start something go through this check, so a missing scheduler is logged and the call
// does nothing. The stopping and cancelling calls test HasCurrent() themselves and stay silent, as
// there is then no scheduler for them to reach.
bool HasScheduler(const Component* component, const char* call) {
    if (RoutineScheduler::HasCurrent()) return true;
    Log::Error("{} on \"{}\": there is no routine scheduler; create the engine::Application first", call,
               component->name());
    return false;
}
}  // namespace

// The routine is taken by value: when the check fails, the parameter is destroyed on return
// together with its unstarted frame, and the caller gets an empty handle.
RoutineHandle Component::StartRoutine(Routine routine) {
    if (!HasScheduler(this, "StartRoutine")) return {};
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (RoutineScheduler::HasCurrent()) RoutineScheduler::Current().Stop(this, handle);
}

void Component::StopAllRoutines() {
    if (RoutineScheduler::HasCurrent()) RoutineScheduler::Current().StopAll(this);
}

void Component::InvokeRaw(const InvokeKey& key, InvokeThunk call, float seconds) {
    if (!HasScheduler(this, "Invoke")) return;
    RoutineScheduler::Current().invokes().Add(this, key, call, seconds);
}

void Component::CancelInvokeRaw(const InvokeKey& key) {
    if (RoutineScheduler::HasCurrent()) RoutineScheduler::Current().invokes().Cancel(this, key);
}

void Component::CancelInvoke() {
    if (RoutineScheduler::HasCurrent()) RoutineScheduler::Current().invokes().CancelAll(this);
}

// The short circuit keeps Current() from being reached without a scheduler; the answer is then
// false.
bool Component::IsInvokingRaw(const InvokeKey& key) const {
    return RoutineScheduler::HasCurrent() && RoutineScheduler::Current().invokes().IsPending(this, key);
}

}  // namespace engine
