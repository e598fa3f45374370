#include "engine/routine/RoutineScheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Due.h"

#include <cmath>
#include <exception>
#include <string>

namespace engine {

namespace {

RoutineScheduler* gCurrent = nullptr;

// Process-wide, so a handle kept from an earlier application never matches a new routine.
std::uint32_t gLastGeneration = 0;

std::uint32_t NextGeneration() {
    if (++gLastGeneration == 0) ++gLastGeneration;
    return gLastGeneration;
}

std::string OwnerName(const Component* owner) { return owner ? "\"" + owner->name() + "\"" : "a destroyed object"; }

std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

bool CanRun(const Component* owner) {
    return owner && !owner->IsDestroying() && owner->gameObject()->activeInHierarchy();
}

}  // namespace

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {
    // Room for a busy level from the start, so the lists do not grow in the middle of play.
    constexpr std::size_t kExpectedRoutines = 256;
    tasks_.reserve(kExpectedRoutines);
    freeTasks_.reserve(kExpectedRoutines);
    frameWaits_.reserve(kExpectedRoutines);
    fixedWaits_.reserve(kExpectedRoutines / 4);
    endOfFrameWaits_.reserve(kExpectedRoutines / 4);
    world_.AddLifecycleListener(this);
    gCurrent = this;
}

RoutineScheduler::~RoutineScheduler() {
    world_.RemoveLifecycleListener(this);
    for (std::uint32_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].generation != 0) End(i);
    if (gCurrent == this) gCurrent = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() { return *gCurrent; }
bool RoutineScheduler::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- starting and stopping

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.handle_) {
        Log::Error("StartRoutine on \"{}\": the routine is empty (moved from or already started); call the routine "
                   "function again to get a new one",
                   owner->name());
        return {};
    }
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Error("StartRoutine on \"{}\": the object is inactive, so the routine was not started; activate the "
                   "object first or start the routine on an active one",
                   owner->name());
        return {};
    }
    const Routine::Handle root = routine.Release();
    std::uint32_t index;
    if (!freeTasks_.empty()) {
        index = freeTasks_.back();
        freeTasks_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(tasks_.size());
        tasks_.emplace_back();
    }
    const std::uint32_t generation = NextGeneration();
    tasks_[index] = Task{.owner = owner, .root = root, .leaf = root, .generation = generation};
    root.promise().task = index;
    ++live_;
    ++owner->routines_;
    Resume(index);
    return RoutineHandle(index, generation);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    return handle.generation_ != 0 && handle.index_ < tasks_.size() &&
           tasks_[handle.index_].generation == handle.generation_ && !tasks_[handle.index_].stopRequested;
}

void RoutineScheduler::Stop(const Component* owner, const RoutineHandle& handle) {
    if (!IsRunning(handle)) return;  // ended already: stopping it again is harmless
    const Task& task = tasks_[handle.index_];
    if (task.owner != owner) {
        Log::Error("StopRoutine on \"{}\": the routine was started on {}; stop it through that component",
                   owner->name(), OwnerName(task.owner));
        return;
    }
    StopTask(handle.index_);
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (owner->routines_ == 0) return;
    // Index loop: ending a routine runs destructors in its frame, which may start routines.
    for (std::uint32_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].generation != 0 && tasks_[i].owner == owner) StopTask(i);
}

void RoutineScheduler::StopTask(std::uint32_t index) {
    Task& task = tasks_[index];
    if (task.running) task.stopRequested = true;  // its frame is on the stack; Resume ends it
    else End(index);
}

void RoutineScheduler::End(std::uint32_t index) {
    Task& task = tasks_[index];
    const Routine::Handle root = task.root;
    if (root.done() && root.promise().exception)
        Log::Error("Routine on {} ended by an exception: {}", OwnerName(task.owner),
                   DescribeException(root.promise().exception));
    if (task.owner) --task.owner->routines_;
    // Free the slot before destroying the frames: their destructors may start or stop routines.
    task = Task{};
    freeTasks_.push_back(index);
    --live_;
    root.destroy();
}

void RoutineScheduler::Resume(std::uint32_t index) {
    tasks_[index].running = true;
    tasks_[index].leaf.resume();
    // The routine may have started others, so the slot is looked up again.
    Task& task = tasks_[index];
    task.running = false;
    if (task.root.done() || task.stopRequested) End(index);
}

// ---------------------------------------------------------------- waiting

std::vector<RoutineScheduler::Waiting>& RoutineScheduler::ListFor(detail::WaitKind kind) {
    switch (kind) {
        case detail::WaitKind::FixedUpdate: return fixedWaits_;
        case detail::WaitKind::EndOfFrame: return endOfFrameWaits_;
        default: return frameWaits_;
    }
}

void RoutineScheduler::Suspend(Routine::Handle routine, const detail::WaitRequest& request) {
    const std::uint32_t index = routine.promise().task;
    Task& task = tasks_[index];
    task.leaf = routine;
    if (task.stopRequested) return;  // about to end; it will not resume

    Waiting waiting{.task = index,
                    .generation = task.generation,
                    .kind = request.kind,
                    .frame = Time::frameCount,
                    .until = 0,
                    .waiter = request.waiter,
                    .ready = request.ready};
    if (request.kind == detail::WaitKind::Seconds || request.kind == detail::WaitKind::SecondsRealtime) {
        double seconds = request.seconds;
        if (std::isnan(seconds)) {
            Log::Error("Routine on {}: the wait time is not a number; waiting one frame instead", OwnerName(task.owner));
            seconds = 0;
        }
        const double now = request.kind == detail::WaitKind::Seconds ? Time::time : Time::unscaledTime;
        waiting.until = now + seconds;
    } else if (request.kind == detail::WaitKind::Operation && !request.waiter) {
        Log::Error("Routine on {} awaited an empty async operation; going on next frame", OwnerName(task.owner));
        waiting.kind = detail::WaitKind::NextFrame;
    }
    ListFor(waiting.kind).push_back(waiting);
}

bool RoutineScheduler::IsCurrent(const Waiting& waiting) const {
    return waiting.task != kNone && tasks_[waiting.task].generation == waiting.generation;
}

bool RoutineScheduler::IsReady(const Waiting& waiting) const {
    switch (waiting.kind) {
        case detail::WaitKind::FixedUpdate:
        case detail::WaitKind::EndOfFrame: return true;
        default: break;
    }
    // Frame-phase waits never resume in the frame in which they began, even when they began
    // in this frame's Update.
    if (waiting.frame >= Time::frameCount) return false;
    switch (waiting.kind) {
        case detail::WaitKind::Seconds: return detail::IsDue(Time::time, waiting.until);
        case detail::WaitKind::SecondsRealtime: return detail::IsDue(Time::unscaledTime, waiting.until);
        case detail::WaitKind::Condition: return waiting.ready(waiting.waiter);
        case detail::WaitKind::Operation: return static_cast<const AsyncOperation*>(waiting.waiter)->isDone();
        default: return true;
    }
}

void RoutineScheduler::Walk(std::vector<Waiting>& list) {
    // Routines that begin waiting during the walk are appended and left for a later pass, so
    // the walk is by index over the entries present at its start.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Waiting waiting = list[i];
        if (!IsCurrent(waiting)) continue;
        // The world does not report deactivating an object whose component was already
        // disabled, so the owner is checked again here.
        if (!CanRun(tasks_[waiting.task].owner)) {
            list[i].task = kNone;
            StopTask(waiting.task);
            continue;
        }
        bool ready = false;
        try {
            ready = IsReady(waiting);
        } catch (...) {
            Log::Error("Routine on {}: its wait condition threw {}; the routine is stopped",
                       OwnerName(tasks_[waiting.task].owner), DescribeException(std::current_exception()));
            list[i].task = kNone;
            StopTask(waiting.task);
            continue;
        }
        if (!ready) continue;
        list[i].task = kNone;
        Resume(waiting.task);
    }
    std::erase_if(list, [this](const Waiting& waiting) { return !IsCurrent(waiting); });
}

// ---------------------------------------------------------------- frame phases

void RoutineScheduler::ResumeFixedStep() { Walk(fixedWaits_); }

void RoutineScheduler::ResumeFrame() {
    Walk(frameWaits_);
    invokes_.FireDue();
}

void RoutineScheduler::ResumeEndOfFrame() { Walk(endOfFrameWaits_); }

// ---------------------------------------------------------------- lifecycle

void RoutineScheduler::OnComponentDisabled(Component* component, bool objectDeactivated) {
    invokes_.CancelAll(component);
    if (objectDeactivated) StopAll(component);
}

void RoutineScheduler::OnComponentDestroyed(Component* component) {
    invokes_.CancelAll(component);
    if (component->routines_ == 0) return;
    StopAll(component);
    // A routine that destroyed its own owner is still on the stack; it must not name it later.
    for (Task& task : tasks_)
        if (task.owner == component) task.owner = nullptr;
    component->routines_ = 0;
}

}  // namespace engine
