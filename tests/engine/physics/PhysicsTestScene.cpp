/*
 * Builds one-collider objects, logs the events they are told and drives the physics world by hand.
 * Each builder goes through Make, which attaches a Recorder, and then adds its own collider. Step
 * runs the world and dispatches the events, the Recorders append them to the one list behind
 * Touches, and CountTold searches that list by object name. The list outlives a test, so it has to
 * be cleared between tests.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/Collider.h"

namespace physics_test {

std::vector<Touch>& Touches() {
    static std::vector<Touch> touches;
    return touches;
}

// Trigger and collision entries count alike, and an empty `other` matches every partner. Objects
// sharing a name are counted together.
int CountTold(const std::string& receiver, const std::string& other) {
    int n = 0;
    for (const Touch& t : Touches())
        if (t.receiver == receiver && (other.empty() || t.other == other)) ++n;
    return n;
}

void Recorder::OnTriggerEnter(Collider* other) {
    Touches().push_back({name(), other->name(), false, {}});
    // Runs after the entry is logged, so a callback that counts touches already sees this one.
    if (onTrigger) onTrigger(other);
}

void Recorder::OnCollisionEnter(const Collision& collision) {
    Touches().push_back({name(), collision.gameObject->name(), true, collision});
}

namespace {

// The body is added before the caller adds the collider. With Body::None there is no Rigidbody at
// all, which is how the tests get a static collider.
GameObject* Make(const std::string& name, const Vector3& position, Body body, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<Recorder>();
    if (body != Body::None) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = body == Body::Kinematic;
    }
    return go;
}

}  // namespace

GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, Body body, bool trigger,
                    Transform* parent) {
    GameObject* go = Make(name, position, body, parent);
    auto* c = go->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return go;
}

GameObject* MakeSphere(const std::string& name, const Vector3& position, float radius, Body body, bool trigger,
                       Transform* parent) {
    GameObject* go = Make(name, position, body, parent);
    auto* c = go->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    return go;
}

GameObject* MakeCapsule(const std::string& name, const Vector3& position, float radius, float height, int direction,
                        Body body, bool trigger, Transform* parent) {
    GameObject* go = Make(name, position, body, parent);
    auto* c = go->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetDirection(direction);
    c->SetTrigger(trigger);
    return go;
}

void Step(int steps) {
    for (int i = 0; i < steps; ++i) {
        PhysicsWorld::Current().Step(0.02f);
        PhysicsWorld::Current().DispatchEvents();
    }
}

}  // namespace physics_test
