// A level load spread over the frames behind the loading cover, through the real boot scene:
// the cover takes every tap until the level is built and prepared, a restart asked for while a
// load runs takes over from it, and a game torn down in the middle of a load leaves nothing
// behind for the next one.
#include "app/UITap.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/GamePools.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelManager.h"
#include "game/level/LoadLevelScene.h"
#include "game/level/MoveInput.h"
#include "game/ui/UIManager.h"
#include "support/BootedGame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

bool Covered() { return UIManager::Instance().IsTheUIShowing("LoadingUI"); }
bool Ready() { return LevelController::Instance() && LevelManager::Instance().IsSceneReady(); }

// Runs frames while the cover shows, noting each step of the load it saw; false when it stays
// up longer than `seconds`.
bool RunUnderCover(testsupport::BootedGame& game, std::set<std::string>& steps, float seconds = 20) {
    return game.RunUntil(
        [&] {
            if (!Covered()) return true;
            steps.emplace(LoadLevelScene::Instance().Step());
            return false;
        },
        seconds);
}

// What a level prepared for play holds: its finish zombies, the pools' idle soldiers' kits,
// and no cover over the menu.
void ExpectPrepared() {
    ASSERT_TRUE(Ready());
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(LevelGenerator::Instance()->IsGenerated());
    EXPECT_TRUE(LevelController::Instance()->IsPrepared());
    EXPECT_EQ(LoadLevelScene::Instance().Step(), "");
    ASSERT_NE(EnemyRoleManager::Instance(), nullptr);
    EXPECT_GT(EnemyRoleManager::Instance()->GetEnemyRoleCount(), 0);
    ASSERT_NE(GamePools::Instance(), nullptr);
    EXPECT_GT(GamePools::Instance()->transform()->childCount(), 0) << "the pools hold idle instances";
}

}  // namespace

TEST(LevelLoading, TheCoverTakesTheTapsMeantForTheMenuUntilTheLevelIsBuiltAndPrepared) {
    testsupport::BootedGame game;
    ASSERT_TRUE(game.Booted());
    engine::Application& application = game.App();
    ASSERT_TRUE(game.RunUntil(Covered, 1));

    // A finger on the start button while the pools fill: the cover takes it.
    std::set<std::string> steps;
    bool tapped = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (!Covered()) return true;
            const std::string_view step = LoadLevelScene::Instance().Step();
            steps.emplace(step);
            if (step != "pools" || tapped) return false;
            tapped = true;
            EXPECT_FALSE(LevelManager::Instance().IsSceneReady());
            std::string error;
            engine::GameObject* start = app::FindViewNode("MenuUI/ClickStart", error);
            if (!start) {
                ADD_FAILURE() << error;
                return true;
            }
            const engine::Vector2 point = app::AimTap(*start, error);
            EXPECT_NE(error.find("LoadingUI"), std::string::npos) << error;
            engine::Input::SetPointer(0, true, point);
            application.Advance(1);
            steps.emplace(LoadLevelScene::Instance().Step());
            engine::Input::SetPointer(0, false, point);
            return false;
        },
        20));
    EXPECT_TRUE(tapped) << "the pools are filled over frames of their own";
    for (const std::string_view step : {"road segments", "pools", "damage popups"})
        EXPECT_TRUE(steps.contains(std::string(step))) << step;
    ExpectPrepared();
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("StartGameAwardUI")) << "the tap under the cover started nothing";
    EXPECT_FALSE(LevelController::Instance()->mMoveInput->IsLevelStart());
    EXPECT_EQ(LevelController::Instance()->GameStatus(), Status::None);
}

TEST(LevelLoading, ARestartAskedForDuringALoadTakesOverAndTheCoverClosesOnceOverTheLevelItBuilt) {
    testsupport::BootedGame game;
    ASSERT_TRUE(game.Booted());
    engine::LogCapture log;
    bool first = true;
    for (const std::string_view during : {"settling", "road segments", "pools", "damage popups"}) {
        SCOPED_TRACE(during);
        // The boot's load, then a restart from the menu each time.
        if (!first) LevelManager::Instance().ReStartGame();
        first = false;
        ASSERT_TRUE(game.RunUntil([during] { return LoadLevelScene::Instance().Step() == during; }, 20));
        const LevelGenerator* interrupted = LevelGenerator::Instance();
        LevelManager::Instance().ReStartGame();
        // The first frame without the cover finds the level of the new load ready: nothing of
        // the interrupted one closed the cover early.
        std::set<std::string> steps;
        ASSERT_TRUE(RunUnderCover(game, steps));
        ExpectPrepared();
        EXPECT_NE(LevelGenerator::Instance(), interrupted) << "the level scene was loaded again";
        EXPECT_EQ(LevelGenerator::Instance()->CurrentID(), 1);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(LevelLoading, AGameTornDownInTheMiddleOfALoadLeavesNothingForTheNextOne) {
    for (const std::string_view during : {"scene", "settling", "road segments", "pools", "damage popups"}) {
        SCOPED_TRACE(during);
        {
            testsupport::BootedGame quitting;
            ASSERT_TRUE(quitting.Booted());
            ASSERT_TRUE(quitting.RunUntil([during] { return LoadLevelScene::Instance().Step() == during; }, 20));
        }
        testsupport::BootedGame next;
        ASSERT_TRUE(next.Booted());
        std::set<std::string> steps;
        ASSERT_TRUE(next.RunUntil(Covered, 1));
        ASSERT_TRUE(RunUnderCover(next, steps));
        ExpectPrepared();
    }
}
