/*
 * Checks the offer shown before a level starts: a starting number times a random multiplier, taken
 * by watching an advertisement or declined by closing. StartOffer tests the view alone against a
 * small replacement configuration, so that labels and odds are known in advance. StartOfferInGame
 * boots the whole game and follows an answer through to the soldiers' numbers and the start of the
 * run. Both change process-wide state, such as the asset root or the data path, and clean up their
 * temporary directories afterwards.
 */
#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/Application.h"
#include "support/BootedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/config/ConfigManger.h"
#include "game/config/ScriptConfigManager.h"
#include "game/core/CommonFunction.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleUnit.h"
#include "game/level/ForwardMovement.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/StartGameAwardUI.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kView = "/UIRoot/MiddleCanvas/StartGameAwardUI/";

/// A node of the view, shown or hidden.
engine::GameObject* Node(const std::string& path) { return screentest::ViewNode(kView, path); }

/// The game's assets with multipliers 2 and 3 weighted 3 : 1 and a starting number of 5.
fs::path AssetsWithTestOffer() {
    // The copy is built from symbolic links, so no asset data is duplicated and only the two
    // replaced files are really written.
    const fs::path real = CROWDRUNNER_ASSET_DIR;
    const fs::path dir = fs::temp_directory_path() / ("start-award-test-assets-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id would make the link creation below
    // fail. remove_all deletes links without following them, so the real assets stay untouched.
    fs::remove_all(dir);
    // Config is a real directory, not a link: writing through a linked one would change the game's
    // own files.
    fs::create_directories(dir / "Config");
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Config") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "Config")) {
        const fs::path name = entry.path().filename();
        // The two names are left out because opening a link for writing would overwrite the file
        // it points to.
        if (name != "StartRewardData.json" && name != "InitRoleNumberConfig.json") fs::create_symlink(entry.path(), dir / "Config" / name);
    }
    // Each temporary stream is closed at the end of its statement, so both files are complete
    // before the path is returned.
    std::ofstream(dir / "Config/StartRewardData.json") << R"({"m_Datas": [{"ID": 2, "Rate": 3}, {"ID": 3, "Rate": 1}]})";
    std::ofstream(dir / "Config/InitRoleNumberConfig.json") << R"({"mData": [{"MinLevelID": 100000, "number": 5}]})";
    return dir;
}

class StartOffer : public viewtest::ViewFixture {
protected:
    // The base class receives the prepared asset directory before this body runs, so the
    // configuration managers load the replaced files. The preferences are emptied before
    // PlayerData and LevelManager are initialised.
    StartOffer() : viewtest::ViewFixture(AssetsWithTestOffer()) {
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        Config::ConfigManger::Instance().Initialize();
        ScriptConfigManager::Instance().Initialize();
        PlayerData::Instance().Initialize();
        LevelManager::Instance().Initialize();
    }
    // The configuration singletons outlive the fixture, so the root is set back and both are
    // loaded again. Otherwise later tests in this process would see the test offer. The directory
    // goes last, once nothing is to be read from it.
    ~StartOffer() override {
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        Config::ConfigManger::Instance().Initialize();
        ScriptConfigManager::Instance().Initialize();
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("start-award-test-assets-" + std::to_string(::getpid())), ec);
    }
};

TEST_F(StartOffer, TheTemplateSitsOnTheMiddleCanvasWithEveryNodeBound) {
    engine::LogCapture log;
    UIManager::Instance().ShowGameUI("StartGameAwardUI");
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_NE(engine::GameObject::Find("/UIRoot/MiddleCanvas/StartGameAwardUI"), nullptr);
}

TEST_F(StartOffer, OffersTheStartingNumberTimesAMultiplierDrawnByItsWeight) {
    // A fixed seed makes the draws repeatable, so the statistical check below gives the same
    // result on each run.
    CommonFunction::SetRandomSeed(2024);
    UIManager::Instance().ShowGameUI("StartGameAwardUI");
    auto* view = static_cast<StartGameAwardUI*>(UIManager::Instance().GetUIByName("StartGameAwardUI"));
    auto* label = Node("BG/AddYearObj/AddYearCount")->GetComponent<engine::ui::Text>();
    EXPECT_FALSE(Node("BG/TrySkinObj")->activeSelf());

    // Counts how often each label text appears: "10" for 5 * 2 and "15" for 5 * 3.
    std::map<std::string, int> seen;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        // Draws a new multiplier and rewrites the label without reopening the view, which makes
        // thousands of draws cheap.
        view->UpdateShow();
        ++seen[label->text()];
        EXPECT_EQ(label->text(), std::to_string(5 * view->addValue));
    }
    // Checked before the lookups below, since operator[] would insert a missing key and hide that
    // a label never appeared.
    EXPECT_EQ(seen.size(), 2u);
    // Three in four: 3000 expected, a standard deviation of about 27.
    EXPECT_NEAR(seen["10"], 3000, 120);
    EXPECT_EQ(seen["10"] + seen["15"], kDraws);
}

/// The real game from a fresh save, its first level loaded behind the menu.
class StartOfferInGame : public ::testing::Test {
protected:
    // The data path is set before the boot so that the game starts without a save. A failed
    // assertion in here keeps the test body from running, so the tests may use `view` and
    // `application` unchecked.
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("start-award-game-" + std::to_string(::getpid()));
        fs::create_directories(dataDir);
        Kivo::KivoSdk::SetPersistentDataPath(dataDir);
        game = std::make_unique<testsupport::BootedGame>(3);
        ASSERT_TRUE(game->Booted());
        application = &game->App();
        // The offer acts on the level's soldiers, so both the controller and the scene have to be
        // ready before it is shown.
        ASSERT_TRUE(RunUntil([] { return LevelController::Instance() && LevelManager::Instance().IsSceneReady(); }, 20));
        // Iterates over a copy, because closing a view may change the list of showing views.
        for (const std::string& shown : std::vector<std::string>(UIManager::Instance().ShowingViews()))
            if (shown != "MenuUI" && shown != "GameBaseUI") UIManager::Instance().CloseGameUI(shown);
        UIManager::Instance().ShowGameUI("StartGameAwardUI");
        Wait(0.5f);
        view = static_cast<StartGameAwardUI*>(UIManager::Instance().GetUIByName("StartGameAwardUI"));
        ASSERT_NE(view, nullptr);
        // Read from the configuration for the current level, so the tests hold no fixed number.
        start = ScriptConfigManager::Instance().InitRoleNumberConfig.GetDataByLevelID(LevelManager::Instance().LevelID.GetValue());
    }
    // The game is destroyed before its data directory, so it can't write there after the removal.
    void TearDown() override {
        game.reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) { return game->RunUntil(done, seconds); }
    void Wait(float seconds) { application->AdvanceSeconds(seconds); }
    // A press and a release, each followed by one frame, make up a click. The assertion on a
    // missing node leaves only this helper, and the calling test goes on.
    void Tap(const std::string& path) {
        engine::GameObject* node = engine::GameObject::Find(path);
        ASSERT_NE(node, nullptr) << path;
        // Brings the layout up to date first, so the screen centre is computed from current
        // rectangles.
        engine::ui::Canvas::ForceUpdateCanvases();
        const engine::Vector2 at = engine::ui::EventSystem::ScreenCenterOf(*engine::ui::AsRect(node->transform()));
        engine::Input::SetPointer(0, true, at);
        application->Advance(1);
        engine::Input::SetPointer(0, false, at);
        application->Advance(1);
    }
    // Returns one number per living soldier and skips empty references. Comparing the whole vector
    // therefore checks the soldier count as well as the values.
    std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (const engine::Ref<RoleUnit>& soldier : LevelController::Instance()->mRoleBornManager->Soldiers())
            if (soldier) numbers.push_back(soldier->mNumber());
        return numbers;
    }
    bool Running() { return LevelController::Instance()->mForwardMovement->IsMoving(); }

    fs::path dataDir;
    std::unique_ptr<testsupport::BootedGame> game;
    engine::Application* application = nullptr;
    StartGameAwardUI* view = nullptr;
    int start = 0;
};

TEST_F(StartOfferInGame, TheAdvertisementRaisesEverySoldierAndStartsTheLevel) {
    const int offered = start * view->addValue;
    EXPECT_EQ(Node("BG/AddYearObj/AddYearCount")->GetComponent<engine::ui::Text>()->text(),
              std::to_string(offered));
    // One soldier carrying the usual number stands ready, and the level waits while the offer is
    // open.
    ASSERT_EQ(Numbers(), std::vector<int>{start});
    EXPECT_FALSE(Running());

    Tap(kView + "BG/AdGet");
    // Waiting for GameUI instead of a fixed time lets the numbers be read as soon as the level has
    // started.
    ASSERT_TRUE(RunUntil([] { return UIManager::Instance().IsTheUIShowing("GameUI"); }, 2));
    EXPECT_EQ(Numbers(), std::vector<int>{offered});
    EXPECT_TRUE(Running());
    // The offer may still be shrinking when GameUI appears, so its absence is checked only after
    // this pause.
    Wait(0.5f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("StartGameAwardUI"));
}

TEST_F(StartOfferInGame, ClosingStartsTheLevelWithTheUsualStartingNumber) {
    Tap(kView + "BG/Close");
    ASSERT_TRUE(RunUntil([] { return UIManager::Instance().IsTheUIShowing("GameUI"); }, 2));
    EXPECT_EQ(Numbers(), std::vector<int>{start});
    EXPECT_TRUE(Running());
    Wait(0.5f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("StartGameAwardUI"));
}

TEST_F(StartOfferInGame, AnOfferBeingLeftTakesNoSecondAnswer) {
    Tap(kView + "BG/Close");
    // Each tap lasts two frames, so this one begins while the closing animation is still running.
    Tap(kView + "BG/AdGet");  // while the panel shrinks away
    Wait(0.5f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("StartGameAwardUI"));
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("LoadingAdUI"));
    // An accepted second answer would have raised the number to start * addValue or left the
    // advertisement view open.
    EXPECT_EQ(Numbers(), std::vector<int>{start});
}

}  // namespace
