// Esc in the real game: booted from a fresh save to the menu, the key closes the top pop-up as
// its own close button would, and nothing else.
#include "engine/core/Application.h"
#include "support/BootedGame.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/SceneManager.h"
#include "game/config/ConfigManger.h"
#include "game/level/ForwardMovement.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/ui/HintManager.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test boots a whole game of its own on a data folder named after the process id, so test
// processes running side by side do not share files. Tests begin with only MenuUI and GameBaseUI
// left showing, because the key acts on whatever lies on top.
class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("back-key-test-" + std::to_string(::getpid()));
        fs::create_directories(dataDir);
        // Set before the game is built, so the boot already runs with this folder as its data
        // path.
        Kivo::KivoSdk::SetPersistentDataPath(dataDir);
        game = std::make_unique<testsupport::BootedGame>(5);
        // A failed assertion here skips the test body, but TearDown still runs; it copes with a
        // game that only got part of the way.
        ASSERT_TRUE(game->Booted());
        application = &game->App();
        // Gives the boot up to 20 game seconds, 1200 frames. The && keeps the second question from
        // being asked until a level controller exists.
        ASSERT_TRUE(RunUntil([] { return LevelController::Instance() && LevelManager::Instance().IsSceneReady(); },
                             20));
        CloseAllButTheMenu();
    }
    void TearDown() override {
        // The game goes first, while its data folder still exists. The error_code overload then
        // keeps a failed removal from throwing.
        game.reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) { return game->RunUntil(done, seconds); }
    void Wait(float seconds) { application->AdvanceSeconds(seconds); }
    void PressEsc() {
        engine::Input::PressKey(engine::KeyCode::Escape);
        // Exactly one frame, so a test can look at a view between the key press and the end of its
        // close animation.
        application->Advance(1);
    }
    void CloseAllButTheMenu() {
        // Walks a copy, since closing a view changes the manager's own list.
        for (const std::string& shown : std::vector<std::string>(ui().ShowingViews()))
            if (shown != "MenuUI" && shown != "GameBaseUI") ui().CloseGameUI(shown);
        Wait(0.5f);
    }
    static UIManager& ui() { return UIManager::Instance(); }
    // Static, so that lambdas without a capture can call it as a RunUntil condition.
    static bool Showing(const char* view) { return UIManager::Instance().IsTheUIShowing(view); }

    fs::path dataDir;
    std::unique_ptr<testsupport::BootedGame> game;
    engine::Application* application = nullptr;
};

TEST_F(BackKey, EachViewDoesWhatItsOwnCloseButtonDoes) {
    // Shop row 106 serves two cases: GiftOpenUI gets the pointer, RewardUI the bare id. std::any
    // remembers the exact type, hence uint32_t rather than a plain int.
    const Config::ShopData* gift = Config::ConfigManger::Instance().GetData<Config::ShopData>(106);
    ASSERT_NE(gift, nullptr);
    struct Case {
        const char* view;
        UIArgs args;
        bool closes;
    };
    const Case cases[] = {
        {"SettingUI", {}, true},
        {"AgeTipUI", {}, true},
        {"RewardUI", {std::any(std::uint32_t{106})}, true},
        {"GiftOpenUI", {std::any(gift)}, true},
        {"BoxUI", {}, true},
        {"ShopUI", {}, true},
        // A fresh save can claim today's reward, so the sign-in shows no close button.
        {"SignInUI", {}, false},
        {"PrivacyUI", {}, false},
        {"MenuUI", {}, false},
    };
    // Read once before the loop: if a press paid out coins, that case and the later ones would
    // fail.
    const int gold = PlayerData::Instance().Gold.GetValue();
    for (const Case& c : cases) {
        ui().ShowGameUI(c.view, c.args);
        Wait(0.5f);
        // Without this check a view that never opened would pass as closed.
        ASSERT_TRUE(Showing(c.view)) << c.view;
        PressEsc();
        Wait(0.5f);
        EXPECT_EQ(Showing(c.view), !c.closes) << c.view;
        EXPECT_TRUE(Showing("MenuUI")) << c.view;
        EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), gold) << c.view;
        // Views that ignore the key, such as SignInUI, are still open here and would lie in the
        // way of the next case.
        CloseAllButTheMenu();
    }
    // Closing the gift gives it up.
    EXPECT_FALSE(SkinManager::Instance().IsUnlock(gift->ID));
}

TEST_F(BackKey, TheStartOfferStartsTheLevelWithoutTheRewardAndTheHudIgnoresTheKey) {
    ui().ShowGameUI("StartGameAwardUI");
    Wait(0.5f);
    PressEsc();
    // Dismissing the offer must itself lead into the level; GameUI has 2 seconds, 120 frames, to
    // appear.
    ASSERT_TRUE(RunUntil([] { return Showing("GameUI"); }, 2));
    Wait(0.5f);
    EXPECT_FALSE(Showing("StartGameAwardUI"));
    ASSERT_TRUE(LevelController::Instance()->mForwardMovement->IsMoving());

    PressEsc();
    Wait(0.2f);
    EXPECT_TRUE(Showing("GameUI"));
    EXPECT_TRUE(LevelController::Instance()->mForwardMovement->IsMoving());
}

TEST_F(BackKey, WithNothingToCloseTheKeyChangesNothing) {
    // A copy taken before the press, so the comparison catches a changed order as well as a
    // missing or added view.
    const std::vector<std::string> before = ui().ShowingViews();
    PressEsc();
    Wait(0.5f);
    EXPECT_EQ(ui().ShowingViews(), before);
}

// Canvas order counts before show order: SettingUI was shown first yet closes first, then BoxUI,
// then AgeTipUI, which was shown before BoxUI. The pairs of checks prove that one press starts
// only one close.
TEST_F(BackKey, PressesCloseTheStackFromTheTopOneViewEachAndPassOverlaysBy) {
    // The settings sit on the top canvas, above both later pop-ups of the middle one; a hint
    // shown last lies over everything but closes nothing.
    ui().ShowGameUI("SettingUI");
    ui().ShowGameUI("AgeTipUI");
    ui().ShowGameUI("BoxUI");
    HintManager::Instance().ShowHint("Esc");
    Wait(0.5f);

    // One press a frame, each while the view above is still shrinking away.
    PressEsc();
    EXPECT_TRUE(ui().IsClosing("SettingUI"));
    EXPECT_FALSE(ui().IsClosing("BoxUI"));
    PressEsc();
    EXPECT_TRUE(ui().IsClosing("BoxUI"));
    EXPECT_FALSE(ui().IsClosing("AgeTipUI"));
    PressEsc();
    EXPECT_TRUE(ui().IsClosing("AgeTipUI"));
    Wait(0.5f);
    for (const char* view : {"SettingUI", "AgeTipUI", "BoxUI"}) EXPECT_FALSE(Showing(view)) << view;
    EXPECT_TRUE(Showing("MenuUI"));
}

}  // namespace
