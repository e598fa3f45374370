// The level flow from a fresh save, through the real boot scene and views: level 1 played to a
// victory with a steering finger (after upgrades and the start reward) and its settlement, the
// step to level 2 and its menu, a lost level with its settlement and its replay on the easy pool.
#include "app/AutoSteer.h"
#include "app/UITap.h"
#include "engine/core/Application.h"
#include "support/BootedGame.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleUnit.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelManager.h"
#include "game/level/MoveControl.h"
#include "game/level/MoveInput.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/GameOverUI.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }

    bool RunUntil(const std::function<bool()>& done, float seconds) { return game.RunUntil(done, seconds); }
    bool WaitForLevel() {
        return RunUntil([] { return LevelController::Instance() && LevelManager::Instance().IsSceneReady(); }, 20);
    }

    /// Plays the running level with a finger that steers towards the bot's chosen lane.
    Status PlayWithFinger() {
        bool down = false;
        float finger = 360;
        const bool ended = RunUntil(
            [&] {
                LevelController* level = LevelController::Instance();
                if (!level || level->GameStatus() != Status::None) return true;
                const MoveControl* control = level->mMoveControl.Get();
                const MoveInput* input = level->mMoveInput.Get();
                if (!level->IsRoadFinish() && control && input && input->IsActive() && input->IsLevelStart()) {
                    if (down) {
                        const float error = app::AutoSteer::ChooseLane(*level) - control->TargetTransform()->localPosition().x;
                        finger = std::clamp(finger + std::clamp(error / input->MoveFactor(), -40.0f, 40.0f), 10.0f, 710.0f);
                    }
                    down = true;
                    engine::Input::SetPointer(0, true, {finger, 400});
                }
                return false;
            },
            240);
        engine::Input::SetPointer(0, false, {finger, 400});
        return ended && LevelController::Instance() ? LevelController::Instance()->GameStatus() : Status::None;
    }

    /// What the menu's start button and the start offer do: the menu closes, the level starts.
    static void StartFromMenu() {
        UIManager::Instance().CloseGameUI("MenuUI");
        LevelManager::Instance().StartLevel();
    }
    /// The settlement the level controller opened, once it shows; null after `seconds`.
    const GameOverUI* WaitForSettlement(float seconds) {
        const auto showing = [] { return UIManager::Instance().IsTheUIShowing("GameOverUI"); };
        if (!RunUntil(showing, seconds)) return nullptr;
        return dynamic_cast<const GameOverUI*>(UIManager::Instance().GetUIByName("GameOverUI"));
    }
    /// The text of a label of a showing view, "VIEW/NODE/PATH".
    static std::string Label(std::string_view path) {
        std::string error;
        const engine::GameObject* node = app::FindViewNode(path, error);
        const auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : error;
    }

    testsupport::BootedGame game;
    engine::Application* application = &game.App();
};

}  // namespace

TEST_F(LevelFlowTest, WinAdvanceLoseAndReplayFromAFreshSave) {
    ASSERT_TRUE(WaitForLevel());
    LevelManager& levels = LevelManager::Instance();
    EXPECT_EQ(levels.LevelID.GetValue(), 1);
    EXPECT_EQ(LevelGenerator::Instance()->CurrentID(), 1);

    // A player who has bought damage upgrades and watched the start offer's advertisement.
    PlayerData::Instance().UpgradeDamageLv(9);
    levels.StartReward(16);
    StartFromMenu();
    ASSERT_EQ(PlayWithFinger(), Status::Victory);
    EXPECT_EQ(PlayerData::Instance().PlayerLossCount.GetValue(), 0);
    const GameOverUI* won = WaitForSettlement(3);
    ASSERT_NE(won, nullptr) << "the settlement follows the result";
    EXPECT_TRUE(won->isWin);
    EXPECT_EQ(won->curLevel, 1);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("GameUI"));
    UIManager::Instance().CloseGameUI("GameOverUI");

    levels.ToNextLevel();
    EXPECT_EQ(levels.LevelID.GetValue(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelID1", 0), 2);
    EXPECT_EQ(PlayerData::Instance().SceneLevel.GetValue(), 2);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(LevelGenerator::Instance()->CurrentID(), 2);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("MenuUI"));
    EXPECT_EQ(Label("MenuUI/Top/Level/Level/TextLevel"), "关卡2");

    StartFromMenu();
    ASSERT_TRUE(RunUntil([] { return LevelController::Instance()->RoleNumber() > 0; }, 2));
    const RoleBornManager* crowd = LevelController::Instance()->mRoleBornManager.Get();
    std::vector<RoleUnit*> soldiers;
    for (const engine::Ref<RoleUnit>& soldier : crowd->Soldiers()) soldiers.push_back(soldier.Get());
    for (RoleUnit* soldier : soldiers)
        if (soldier) soldier->PlayImpact();
    ASSERT_TRUE(RunUntil([] { return LevelController::Instance()->GameStatus() != Status::None; }, 2));
    EXPECT_EQ(LevelController::Instance()->GameStatus(), Status::Fail);
    EXPECT_EQ(PlayerData::Instance().PlayerLossCount.GetValue(), 1);
    const GameOverUI* lost = WaitForSettlement(3);
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->isWin);
    EXPECT_EQ(lost->curLevel, 2);
    UIManager::Instance().CloseGameUI("GameOverUI");

    levels.ReStartGame();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(levels.LevelID.GetValue(), 2);
    EXPECT_EQ(LevelGenerator::Instance()->CurrentID(), 2);
    EXPECT_EQ(LevelGenerator::Instance()->Difficulty(), LevelDifficulty::Normal);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("MenuUI"));
    EXPECT_EQ(Label("MenuUI/Top/Level/Level/TextLevel"), "关卡2");
}

TEST_F(LevelFlowTest, TheFirstLevelShowsHowToSteerAndIsLostWithoutSteering) {
    ASSERT_TRUE(WaitForLevel());
    const auto node = [](std::string_view path) {
        std::string error;
        engine::GameObject* found = app::FindViewNode(path, error);
        EXPECT_NE(found, nullptr) << error;
        return found;
    };
    StartFromMenu();
    application->Advance(30);
    engine::GameObject* hint = node("GameUI/Guide");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy()) << "the first level shows the hand";

    // The bar between the badges fills as the crowd runs.
    const auto* fill = node("GameUI/Top/Level/Lvbg/Fill")->GetComponent<engine::ui::Image>();
    ASSERT_NE(fill, nullptr);
    const float early = fill->fillAmount();
    application->Advance(60);
    EXPECT_GT(fill->fillAmount(), early);
    EXPECT_GT(fill->fillAmount(), 0.0f);
    EXPECT_LT(fill->fillAmount(), 0.5f);

    // Nobody touches the screen: the barrier across the middle lane ends the run.
    ASSERT_TRUE(RunUntil([] { return LevelController::Instance()->GameStatus() != Status::None; }, 20));
    EXPECT_EQ(LevelController::Instance()->GameStatus(), Status::Fail);
    ASSERT_NE(WaitForSettlement(3), nullptr);
    UIManager::Instance().CloseGameUI("GameOverUI");

    // On the replay the first drag sends the hand away.
    LevelManager::Instance().ReStartGame();
    ASSERT_TRUE(WaitForLevel());
    StartFromMenu();
    application->Advance(30);
    hint = node("GameUI/Guide");
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    engine::Input::SetPointer(0, true, {360, 400});
    application->Advance(1);
    EXPECT_TRUE(hint->activeInHierarchy()) << "a touch alone is no drag";
    engine::Input::SetPointer(0, true, {400, 400});
    application->Advance(2);
    engine::Input::SetPointer(0, false, {400, 400});
    application->Advance(1);
    EXPECT_FALSE(hint->activeInHierarchy());
}
