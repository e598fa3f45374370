/*
 * Drives a level from start to result and checks what ends it: the finish line, the last zombie or
 * the last soldier. Each test works on the scene that LevelTest wires up, calls InitScene and
 * OnStartGame, then steps frames so that components and physics can react. Results are read from
 * GameStatus, the movement components and the views of UIManager. That manager and PlayerData are
 * process-wide, so a test sets the counters it relies on itself.
 */
#include "LevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/crowd/CrowdHost.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/EnemyHost.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/enemies/Zombie.h"
#include "game/level/CameraFollow.h"
#include "game/level/FinishPoint.h"
#include "game/level/ForwardMovement.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/MoveControl.h"
#include "game/level/MoveInput.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/GameOverUI.h"
#include "game/ui/UIManager.h"

namespace {

// Kinematic and free of gravity, the body stays where SetPosition puts it, so a test decides
// exactly when it touches something. The collider is a trigger for a line to cross and solid for a
// soldier.
engine::GameObject* Body(const char* name, const char* tag, engine::Vector3 position, bool trigger) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetTag(tag);
    object->transform()->SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetTrigger(trigger);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return object;
}

}  // namespace

TEST_F(LevelTest, TwoSoldiersCrossingTheFinishInOneStepFinishTheRoadOnce) {
    level->InitScene();
    level->OnStartGame();
    engine::GameObject* line = Body("FinishLine", "Untagged", {0, 0, 20}, true);
    auto* point = line->AddComponent<FinishPoint>();
    engine::GameObject* a = Body("A", "Role", {-0.3f, 0, 10}, false);
    engine::GameObject* b = Body("B", "Role", {0.3f, 0, 10}, false);
    // One frame with both soldiers at z = 10, short of the line at z = 20, so that the move below
    // is a fresh entry into the trigger.
    Frame();
    // Drops the camera tweens started so far; the count at the end then covers only what the
    // finish starts.
    engine::tween::Kill(camera->transform());
    // Both soldiers reach the line between the same two frames, which gives the finish two chances
    // to fire.
    a->transform()->SetPosition({-0.3f, 0, 20});
    b->transform()->SetPosition({0.3f, 0, 20});
    Run(0.1f);
    EXPECT_TRUE(point->isTrigger);
    EXPECT_TRUE(level->IsRoadFinish());
    // The road's end slides the camera back to the middle once.
    EXPECT_EQ(engine::tween::Kill(camera->transform()), 1);
    EXPECT_FALSE(control->IsMoving());
    EXPECT_FALSE(forward->IsMoving());
    EXPECT_FALSE(input->IsLevelStart());
}

TEST_F(LevelTest, VictoryNeedsTheRoadsEndAndNoZombieLeft) {
    level->InitScene();
    level->OnStartGame();
    Run(0.1f);
    Zombie* zombie = zombies->GeneratorZombie({0, 0, 40}, nullptr, 5);
    ASSERT_NE(zombie, nullptr);
    // No zombie is left now, but the road still runs: only one of the two conditions for victory
    // holds.
    zombies->RemoveZombie(zombie);
    Run(0.1f);
    EXPECT_EQ(level->GameStatus(), Status::None) << "no victory before the finish line";

    // The second zombie has to exist before RoadFinish is called, otherwise both conditions would
    // hold at once and the level would be won here.
    Zombie* late = zombies->GeneratorZombie({0, 0, 40}, nullptr, 5);
    level->RoadFinish();
    Run(0.1f);
    EXPECT_EQ(level->GameStatus(), Status::None) << "a zombie is left";
    // A loss count other than 0 makes the reset by the victory visible.
    PlayerData::Instance().PlayerLossCount.SetValue(2);
    zombies->RemoveZombie(late);
    // No frame runs after RemoveZombie, so the victory has to be decided within that call.
    EXPECT_EQ(level->GameStatus(), Status::Victory);
    EXPECT_EQ(PlayerData::Instance().PlayerLossCount.GetValue(), 0);

    // A result is final: losing the crowd afterwards does not turn it into a loss.
    level->RemoveSoldier(crowd->GetSoldierTarget());
    EXPECT_EQ(level->GameStatus(), Status::Victory);
    // 2.1 s is 126 frames, just past the 2 s wait before the settlement view.
    Run(2.1f);
    ASSERT_TRUE(UIManager::Instance().IsTheUIShowing("GameOverUI"));
    const auto* settlement = dynamic_cast<const GameOverUI*>(UIManager::Instance().GetUIByName("GameOverUI"));
    ASSERT_NE(settlement, nullptr);
    EXPECT_TRUE(settlement->isWin);
    EXPECT_EQ(settlement->curLevel, LevelManager::Instance().LevelID.GetValue());
}

TEST_F(LevelTest, AnEmptyCrowdLosesTheLevelAndCountsTheLoss) {
    PlayerData::Instance().PlayerLossCount.SetValue(1);
    LevelManager::Instance().LevelID.SetValue(4);
    level->InitScene();
    level->OnStartGame();
    Run(0.1f);
    // The crowd has to hold exactly one soldier, or removing the target below would not empty it.
    ASSERT_EQ(crowd->GetRoleCount(), 1);
    level->RemoveSoldier(crowd->GetSoldierTarget());
    EXPECT_EQ(level->GameStatus(), Status::Fail);
    // The loss adds to the 1 saved above, giving 2.
    EXPECT_EQ(PlayerData::Instance().PlayerLossCount.GetValue(), 2);
    EXPECT_FALSE(forward->IsMoving());
    EXPECT_FALSE(control->IsMoving());
    EXPECT_FALSE(input->IsActive());

    // 1.9 s is 114 frames, short of the 120 that make 2 s; the 12 frames of the next run pass that
    // mark.
    Run(1.9f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("GameOverUI")) << "the settlement waits 2 s";
    Run(0.2f);
    ASSERT_TRUE(UIManager::Instance().IsTheUIShowing("GameOverUI"));
    const auto* settlement = dynamic_cast<const GameOverUI*>(UIManager::Instance().GetUIByName("GameOverUI"));
    ASSERT_NE(settlement, nullptr);
    EXPECT_FALSE(settlement->isWin);
    EXPECT_EQ(settlement->curLevel, 4);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("GameUI"));
}

TEST_F(LevelTest, SoldiersFallOffOnlyWhileTheRoadRuns) {
    level->InitScene();
    level->OnStartGame();
    Run(0.1f);
    RoleUnit* first = crowd->GetSoldierTarget();
    ASSERT_NE(first, nullptr);
    first->transform()->SetPosition({0, 0.5f, first->transform()->position().z});
    level->RoadFinish();
    // The anchor itself is held within 4.9 of the middle, so x = -6 is well off the road. The move
    // comes after RoadFinish, with no frame in between, so the drop check never sees the soldier
    // out there while the road runs.
    first->transform()->SetPosition({-6, 0.5f, first->transform()->position().z});
    Run(0.1f);
    EXPECT_EQ(crowd->GetRoleCount(), 1) << "no drop after the road's end";
}

TEST_F(LevelTest, TheCrowdAndTheEnemiesAskTheLevelInPlayAndItsOwnRoadEdges) {
    // Checked before InitScene: the controller is already the current host for both sides once the
    // fixture has created it.
    EXPECT_EQ(CrowdHost::Current(), static_cast<CrowdHost*>(level));
    EXPECT_EQ(EnemyHost::Current(), static_cast<EnemyHost*>(level));
    level->mRightBoundary = 2;
    level->InitScene();
    level->OnStartGame();
    Run(0.1f);
    RoleUnit* first = crowd->GetSoldierTarget();
    ASSERT_NE(first, nullptr);
    // x = 3 would lie on a road of the usual width, where the anchor may go to 4.9; only the edge
    // of 2 set above puts it outside.
    first->transform()->SetPosition({3, 0.5f, first->transform()->position().z});
    Run(0.1f);
    EXPECT_EQ(crowd->GetRoleCount(), 0) << "x = 3 is off this level's narrower road";
}
