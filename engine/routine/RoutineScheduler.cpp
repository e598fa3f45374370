#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {
RoutineScheduler* gCurrent = nullptr;
}

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {
    world_.AddLifecycleListener(this);
    gCurrent = this;
}

RoutineScheduler::~RoutineScheduler() {
    world_.RemoveLifecycleListener(this);
    if (gCurrent == this) gCurrent = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() { return *gCurrent; }

void RoutineScheduler::ResumeFixedStep() {}
void RoutineScheduler::ResumeFrame() {}
void RoutineScheduler::ResumeEndOfFrame() {}
void RoutineScheduler::OnComponentDisabled(Component*, bool) {}
void RoutineScheduler::OnComponentDestroyed(Component*) {}

}  // namespace engine
