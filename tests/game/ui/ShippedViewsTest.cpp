/*
 * Shows the game's own views through the view manager on a headless screen, checking that they
 * load without logged complaints on the expected canvas, which of them stop taps, and how the coin
 * bar follows coin messages. The base fixture first sets up the application and the UI root; the
 * constructor here then installs empty preferences and initialises the configuration, player, skin
 * and level managers, all before a view is shown. Preferences and managers are reached through
 * global access points, so the preferences are replaced again at the end of each test.
 */
#include "ViewTestFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/config/ConfigManger.h"
#include "game/config/ScriptConfigManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// Set up in the constructor rather than SetUp, so it follows directly on the base constructor,
// whose default argument selects the game's own assets. The destructor body likewise runs before
// the base's, while the application is still alive.
class ShippedViews : public viewtest::ViewFixture {
protected:
    ShippedViews() {
        dataDir = std::filesystem::temp_directory_path() / ("shipped-views-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        // Comes before the managers initialise, so they start with the test's own folder as data
        // path.
        Kivo::KivoSdk::SetPersistentDataPath(dataDir);
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::GameObject::Create("Main");
        Config::ConfigManger::Instance().Initialize();
        ScriptConfigManager::Instance().Initialize();
        PlayerData::Instance().Initialize();
        SkinManager::Instance().Initialize();
        LevelManager::Instance().Initialize();
    }
    ~ShippedViews() override {
        // A new empty backend drops whatever the test saved, so the next test in this process does
        // not read it.
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::filesystem::path dataDir;
};

TEST_F(ShippedViews, EveryTemplateLoadsCleanlyOnItsCanvas) {
    struct Case {
        const char* name;
        const char* canvas;
        UIArgs args;
    };
    const Config::ShopData* gift = Config::ConfigManger::Instance().GetData<Config::ShopData>(106);
    // Views stay open from one case to the next, so the later ones also load with the earlier ones
    // still present. The arguments are what each view is shown with, for example a bool and an int
    // for GameOverUI.
    const Case cases[] = {
        {"HintUI", "TopCanvas", {}},
        {"LoadingUI", "TopCanvas", {}},
        {"LoadingAdUI", "TopCanvas", {}},
        {"FlyCoinUI", "TopCanvas", {}},
        {"SettingUI", "TopCanvas", {}},
        {"GameBaseUI", "MiddleCanvas", {}},
        {"GameOverUI", "MiddleCanvas", {std::any(true), std::any(1)}},
        {"SignInUI", "MiddleCanvas", {}},
        {"StartGameAwardUI", "MiddleCanvas", {}},
        {"BoxUI", "MiddleCanvas", {}},
        {"GiftOpenUI", "MiddleCanvas", {std::any(gift)}},
        {"RewardUI", "MiddleCanvas", {std::any(std::uint32_t{106})}},
        {"AgeTipUI", "MiddleCanvas", {}},
        {"PrivacyUI", "MiddleCanvas", {}},
        {"BestScoreUI", "MiddleCanvas", {}},
        {"ShopUI", "MiddleCanvas", {}},
        {"MenuUI", "BottomCanvas", {}},
        {"GameUI", "BottomCanvas", {}},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message counts against the view that caused it.
        engine::LogCapture log;
        UIManager::Instance().ShowGameUI(c.name, c.args);
        // Runs one frame, so that complaints from the view's first update are counted too, not
        // just those from loading.
        Frames(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << c.name;
        // For HintUI the path is "/UIRoot/TopCanvas/HintUI"; a view on the wrong canvas is not
        // found there.
        EXPECT_NE(engine::GameObject::Find(std::string("/UIRoot/") + c.canvas + "/" + c.name), nullptr) << c.name;
        EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(c.name)) << c.name;
    }
}

TEST_F(ShippedViews, OverlaysBlockTapsAndTheCoinBarDoesNot) {
    UIManager::Instance().ShowGameUI("GameBaseUI");
    // Lays the canvases out without running a frame, so the hit tests below see current
    // rectangles.
    engine::ui::Canvas::ForceUpdateCanvases();
    // The centre of the 720 × 1280 screen.
    EXPECT_EQ(engine::ui::EventSystem::TopmostAt({360, 640}), nullptr);
    EXPECT_EQ(engine::ui::EventSystem::TopmostAt({600, 1240}), nullptr);  // over the coins
    for (const char* overlay : {"LoadingUI", "LoadingAdUI"}) {
        UIManager::Instance().ShowGameUI(overlay);
        engine::ui::Canvas::ForceUpdateCanvases();
        EXPECT_NE(engine::ui::EventSystem::TopmostAt({360, 640}), nullptr) << overlay;
        // Closed before the next pass, or LoadingUI could catch the tap meant to prove
        // LoadingAdUI.
        UIManager::Instance().CloseGameUI(overlay);
    }
}

TEST_F(ShippedViews, TheCoinBarFollowsTheCoinsWhileItShows) {
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    UIManager::Instance().ShowGameUI("GameBaseUI");
    auto* label = engine::GameObject::Find("/UIRoot/MiddleCanvas/GameBaseUI/Top/Coin/CoinNum")->GetComponent<engine::ui::Text>();
    ASSERT_NE(GameBaseUI::TransCoin.Get(), nullptr);
    EXPECT_EQ(GameBaseUI::TransCoin->gameObject()->name(), "icon");
    // No frame runs before the label is read: the message must reach the bar during the send.
    MessageCenter::SendMessage(MessageID::UPDATE_COIN, 1288);
    EXPECT_EQ(label->text(), "1288");
    UIManager::Instance().CloseGameUI("GameBaseUI");
    // Sent after the close, so the label must keep 1288. The listener count of zero shows that the
    // bar has unsubscribed, rather than merely ignoring the message.
    MessageCenter::SendMessage(MessageID::UPDATE_COIN, 5);
    EXPECT_EQ(label->text(), "1288");
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UPDATE_COIN), 0u);
}

}  // namespace
