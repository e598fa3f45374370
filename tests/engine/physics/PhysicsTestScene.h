// Small scenes for the physics tests: objects carrying one collider and maybe a rigid body,
// a component that records every event its object is told, and a fixed-step driver.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

struct Touch {
    std::string receiver;  // the name of the object whose component was told
    std::string other;     // the name of the other collider's object
    bool collision = false;
    Collision data;
};

/// Every event told to any Recorder, in order.
std::vector<Touch>& Touches();
/// Touches told to `receiver` (of either kind when `collision` is unset).
int CountTold(const std::string& receiver, const std::string& other = "");

class Recorder : public Component {
public:
    std::function<void(Collider*)> onTrigger;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

enum class Body { None, Kinematic, Dynamic };

/// An object at `position` with a Recorder, a collider and, unless `body` is None, a rigid body
/// with default settings.
GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, Body body,
                    bool trigger = false, Transform* parent = nullptr);
GameObject* MakeSphere(const std::string& name, const Vector3& position, float radius, Body body,
                       bool trigger = false, Transform* parent = nullptr);
GameObject* MakeCapsule(const std::string& name, const Vector3& position, float radius, float height,
                        int direction, Body body, bool trigger = false, Transform* parent = nullptr);

/// Runs `steps` fixed steps of 0.02 s, each followed by its events.
void Step(int steps = 1);

struct PhysicsTest : ::testing::Test {
    Application app;
    void SetUp() override { Touches().clear(); }
};

}  // namespace physics_test
