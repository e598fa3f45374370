/*
 * Lets game code reach the current physics world without holding a pointer to it. Each world-wide
 * call fetches the world through one helper, which logs an error and yields null when there is
 * none; the call then does nothing or gives a neutral answer: false, zero, a zero vector or an
 * emptied output.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// `call` is used for the log line alone. Null is an ordinary result here, so callers must test it.
PhysicsWorld* World(const char* call) {
    if (PhysicsWorld::HasCurrent()) return &PhysicsWorld::Current();
    Log::Error("Physics::{} was called with no physics world; create the Application first", call);
    return nullptr;
}

}  // namespace

// A miss leaves `collider` null, and the answer is then null as well.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = World("GetIgnoreLayerCollision");
    return w && w->GetIgnoreLayerCollision(a, b);
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = World("gravity");
    return w ? w->gravity() : Vector3{0, 0, 0};
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = World("SetGravity")) w->SetGravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, bool includeTriggers) {
    // Reset before the lookup, so that without a world the caller does not read an earlier ray's
    // hit.
    hit = RaycastHit{};
    PhysicsWorld* w = World("Raycast");
    return w && w->Raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask,
                           bool includeTriggers) {
    // Emptied here too, because without a world nothing further down would do it.
    out.clear();
    PhysicsWorld* w = World("OverlapSphere");
    return w ? w->OverlapSphere(center, radius, out, layerMask, includeTriggers) : 0;
}

int Physics::OverlapBounds(const Bounds& bounds, std::vector<Collider*>& out, int layerMask, bool includeTriggers) {
    out.clear();
    PhysicsWorld* w = World("OverlapBounds");
    return w ? w->OverlapBounds(bounds, out, layerMask, includeTriggers) : 0;
}

}  // namespace engine
