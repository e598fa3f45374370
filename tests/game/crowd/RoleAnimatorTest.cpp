// The soldier's procedural poses: an idle soldier far down the road holds still (his breathing
// is under a pixel there), everything nearer or busier keeps moving.
#include "game/crowd/RoleAnimator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

// Pointers to the parts whose pose the tests read. The scene owns the objects, so a Soldier is
// used only while the Application of the same scope lives.
struct Soldier {
    RoleAnimator* animator;
    engine::Transform* body;
    engine::Transform* legL;
};

Soldier MakeSoldier(const engine::Vector3& at) {
    engine::GameObject* root = engine::GameObject::Create("Soldier");
    root->transform()->SetPosition(at);
    engine::Transform* body = engine::GameObject::Create("Body", root->transform())->transform();
    body->SetLocalPosition({0, 0.9f, 0});
    engine::Transform* legL = engine::GameObject::Create("LegL", body)->transform();
    auto* animator = root->AddComponent<RoleAnimator>();
    animator->Body = body;
    animator->LegL = legL;
    // Body and LegL can only be assigned after AddComponent returns, so Awake is called by hand
    // here, once both are set.
    animator->Awake();
    return {animator, body, legL};
}

}  // namespace

TEST(RoleAnimator, OnlyAnIdleSoldierFarFromTheCameraHoldsStill) {
    struct Case {
        const char* trigger;
        float metresAhead;
        bool moves;
    };
    // The distant cases differ only in the trigger, which shows that distance alone does not stop
    // the motion; the near idle case shows that idling alone does not either.
    const Case cases[] = {
        {"Idle", 10, true},
        {"Idle", RoleAnimator::kStillIdleDistance + 20, false},
        {"RunRifle", RoleAnimator::kStillIdleDistance + 20, true},
        {"Win", RoleAnimator::kStillIdleDistance + 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trigger) + " at " + std::to_string(c.metresAhead) + " m");
        engine::Application app;
        // The camera stays at the origin, so the soldier's z is his distance from it.
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        Soldier soldier = MakeSoldier({0, 0, c.metresAhead});
        soldier.animator->SetTrigger(c.trigger);
        // One frame lets the triggered pose be applied first; otherwise taking the pose would
        // itself count as movement.
        app.Advance(1);
        const engine::Vector3 body = soldier.body->localPosition();
        const engine::Quaternion leg = soldier.legL->localRotation();
        app.Advance(10);
        // The comparison is exact because a soldier who holds still must not change at all, and
        // even slight breathing must count as moving.
        const bool moved = soldier.body->localPosition() != body || soldier.legL->localRotation() != leg;
        EXPECT_EQ(moved, c.moves);
    }
}

// Holding still must not freeze a soldier in the pose he left: far away, a switch to idle still
// takes the idle pose once.
TEST(RoleAnimator, ASoldierTurnedIdleFarAwayTakesTheIdlePoseBeforeHoldingIt) {
    for (const char* from : {"RunRifle", "Win"}) {
        SCOPED_TRACE(from);
        engine::Application app;
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        Soldier soldier = MakeSoldier({0, 0, RoleAnimator::kStillIdleDistance + 20});
        soldier.animator->SetTrigger(from);
        // Seven frames leave the running leg in mid-swing, away from the rest rotation checked
        // below.
        app.Advance(7);
        soldier.animator->SetTrigger("Idle");
        app.Advance(30);
        EXPECT_EQ(soldier.legL->localRotation(), engine::math::Identity()) << "the leg is frozen mid-stride";
        // MakeSoldier puts the body at 0.9; the tolerance leaves room for the small rise and fall
        // of breathing.
        EXPECT_NEAR(soldier.body->localPosition().y, 0.9f, 0.016f) << "the body keeps the hop he left";
    }
}
