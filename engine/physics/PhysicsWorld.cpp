#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld* gCurrent = nullptr;
}

PhysicsWorld::PhysicsWorld() { gCurrent = this; }
PhysicsWorld::~PhysicsWorld() {
    if (gCurrent == this) gCurrent = nullptr;
}
PhysicsWorld& PhysicsWorld::Current() { return *gCurrent; }

void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchEvents() {}

}  // namespace engine
