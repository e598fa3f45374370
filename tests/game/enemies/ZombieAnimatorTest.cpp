// The zombie's procedural poses: an idle zombie far down the road holds still (its sway is under
// a pixel there), a walking or falling one, or any nearer, keeps moving.
#include "game/enemies/ZombieAnimator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Zombie {
    ZombieAnimator* animator;
    engine::Transform* body;
    engine::Transform* legL;
};

Zombie MakeZombie(const engine::Vector3& at) {
    engine::GameObject* root = engine::GameObject::Create("Zombie");
    root->transform()->SetPosition(at);
    engine::Transform* body = engine::GameObject::Create("Body", root->transform())->transform();
    engine::Transform* legL = engine::GameObject::Create("LegL", root->transform())->transform();
    auto* animator = root->AddComponent<ZombieAnimator>();
    animator->Body = body;
    animator->LegL = legL;
    return {animator, body, legL};
}

}  // namespace

TEST(ZombieAnimator, OnlyAnIdleZombieFarFromTheCameraHoldsStill) {
    struct Case {
        const char* trigger;
        float metresAhead;
        bool moves;
    };
    const Case cases[] = {
        {"ZombieIdle", 10, true},
        {"ZombieIdle", ZombieAnimator::kStillIdleDistance + 20, false},
        {"ZombieWalk", ZombieAnimator::kStillIdleDistance + 20, true},
        {"ZombieDead", ZombieAnimator::kStillIdleDistance + 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trigger) + " at " + std::to_string(c.metresAhead) + " m");
        engine::Application app;
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        Zombie zombie = MakeZombie({0, 0, c.metresAhead});
        zombie.animator->SetTrigger(c.trigger);
        app.Advance(1);
        const engine::Quaternion body = zombie.body->localRotation();
        const engine::Quaternion leg = zombie.legL->localRotation();
        app.Advance(10);
        const bool moved = zombie.body->localRotation() != body || zombie.legL->localRotation() != leg;
        EXPECT_EQ(moved, c.moves);
    }
}

// Holding still must not freeze a zombie mid-stride: far away, a switch to idle still takes the
// idle pose once.
TEST(ZombieAnimator, AZombieTurnedIdleFarAwayTakesTheIdlePoseBeforeHoldingIt) {
    engine::Application app;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    Zombie zombie = MakeZombie({0, 0, ZombieAnimator::kStillIdleDistance + 20});
    zombie.animator->SetTrigger("ZombieWalk");
    app.Advance(7);
    ASSERT_NE(zombie.legL->localRotation(), engine::math::Identity()) << "the walk swings the legs";
    zombie.animator->SetTrigger("ZombieIdle");
    app.Advance(30);
    EXPECT_EQ(zombie.legL->localRotation(), engine::math::Identity()) << "the leg is frozen mid-stride";
}
