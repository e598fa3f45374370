/*
 * Drives the menu screen with taps and messages against a scripted platform, then reads back what
 * its nodes show, what the player data holds and what the platform was asked to do. The fixture
 * installs the platform and an in-memory preference store; a test fills the store through Save,
 * which reloads the player data and the level manager, and then shows the menu. That order matters
 * because a showing draws from the loaded values. The upgrade tests extend the same fixture with
 * purchases by coins, by rewarded video and on a disk that refuses writes.
 */
#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/ui/UI.h"
#include "game/config/Const.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/ui/HintManager.h"
#include "game/screens/HintUI.h"
#include "support/FaultVfs.h"
#include "game/screens/UpgradeGroup.h"
#include "game/sdk/BaseSdk.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

/// A platform whose more-games page and rewarded videos a test controls; it counts what the
/// menu asks of it.
class LobbySdk : public Kivo::BaseSdk {
public:
    void OnCreate() override {}
    // Success is reported inside the call itself, so no test has to wait for the platform to
    // start; the failure callback is dropped.
    void InitSdk(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    void Login(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    bool HasMoreGame() override { return hasMoreGame; }
    void OpenMoreGame() override { ++moreGameOpened; }
    // Requests for other banner types are accepted but leave the count unchanged.
    void ShowBanner(Kivo::BannerType type) override {
        if (type == Kivo::BannerType::Bottom) ++bottomBanners;
    }
    bool HasVideo() override { return true; }
    // No video plays here: the callbacks are stored and the test decides the outcome later by
    // calling onSuccess or onFail. A second request overwrites both callbacks, while the scene
    // names pile up in request order.
    void ShowVideo(const std::string& scene, Kivo::SdkCallback success, Kivo::SdkFailCallback fail) override {
        videos.push_back(scene);
        onSuccess = std::move(success);
        onFail = std::move(fail);
    }

    // Set this before ShowMenu, since the menu decides on its button while it is being shown.
    bool hasMoreGame = false;
    int moreGameOpened = 0;
    int bottomBanners = 0;
    std::vector<std::string> videos;
    Kivo::SdkCallback onSuccess;
    Kivo::SdkFailCallback onFail;
};

/// The lobby over a fresh save: the player data and the level number read a memory store that
/// each test fills before the menu shows.
class Lobby : public viewtest::ViewFixture {
protected:
    // The raw pointer is taken before the unique_ptr is moved away; from then on KivoSdk owns the
    // platform and the fixture only observes it.
    Lobby() {
        auto scripted = std::make_unique<LobbySdk>();
        sdk = scripted.get();
        Kivo::KivoSdk::Instance().SetSdk(std::move(scripted));
        engine::GameObject::Create("Main");
        PlayerData::Links links;
        // The link is a function rather than a number, so a caller gets the level ID of that
        // moment, even after a test changes it.
        links.CurrentLevelID = [] { return LevelManager::Instance().LevelID.GetValue(); };
        PlayerData::Instance().SetLinks(std::move(links));
        // Starts at level 1 with no coins and no signed days, so a test that never calls Save
        // still has a loaded state.
        Save({});
    }
    // The singletons outlive the fixture, so the link is emptied and this test's store replaced.
    // The body runs before the members are destroyed, which means the backend changes before
    // dataFolder goes.
    ~Lobby() override {
        PlayerData::Instance().SetLinks({});
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }

    // Meant for designated initializers: a test names just the fields it cares about, in the order
    // declared here, and the rest keep these defaults.
    struct SaveState {
        int sceneLevel = 1;
        int levelID = 1;
        int gold = 0;
        int signedDays = 0;
    };

    /// A fresh store holding `state`, read by the player data and the level manager.
    void Save(const SaveState& state) {
        // A new backend, not an overwrite: keys that an earlier Save or purchase left behind, such
        // as upgrade levels, must not leak into the new state.
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::PlayerPrefs::SetInt("key_SceneLevel", state.sceneLevel);
        engine::PlayerPrefs::SetInt("LevelID1", state.levelID);
        engine::PlayerPrefs::SetInt("Gold", state.gold);
        std::string days;
        // The comma is put before each day but the first, so two signed days give two quoted dates
        // with one comma between them. Days are zero-padded to two digits.
        for (int i = 0; i < state.signedDays; ++i) days += (i ? "," : "") + fmt::format("\"2024-05-{:02}\"", i + 1);
        // Doubled braces come out as single ones, and the single pair inside the brackets takes
        // the list; zero signed days leave an empty array.
        engine::PlayerPrefs::SetString("key_Signin", fmt::format(R"({{"CurSignIn":[{}],"StartTime":"2024-05-01"}})", days));
        // Loading comes last, once every key is in the store; a key written after this point would
        // not be part of this load.
        PlayerData::Instance().Initialize();
        LevelManager::Instance().Initialize();
    }

    // The extra frame lets the view settle, so callers can check nodes straight away.
    void ShowMenu() {
        UIManager::Instance().ShowGameUI("MenuUI");
        Frames(1);
    }
    void CloseMenu() {
        UIManager::Instance().CloseGameUI("MenuUI");
        Frames(1);
    }

    static std::string Path(const std::string& node) { return "/UIRoot/BottomCanvas/MenuUI/" + node; }
    /// Hidden nodes included.
    static engine::GameObject* Node(const std::string& node) {
        // Gives null when the menu does not exist or the path matches nothing. Callers that
        // dereference the result directly depend on the menu having been shown first.
        engine::GameObject* menu = engine::GameObject::Find("/UIRoot/BottomCanvas/MenuUI");
        engine::Transform* found = menu ? menu->transform()->Find(node) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    // Reads the node's own switch, so a node under a hidden parent still counts as shown. A
    // missing node fails the test, which keeps a mistyped path from passing an EXPECT_FALSE.
    static bool Shown(const std::string& node) {
        engine::GameObject* found = Node(node);
        EXPECT_NE(found, nullptr) << node;
        return found && found->activeSelf();
    }
    // A missing node is a test failure, but a node without a Text component just yields an empty
    // string.
    static std::string TextOf(const std::string& node) {
        engine::GameObject* found = Node(node);
        EXPECT_NE(found, nullptr) << node;
        auto* label = found ? found->GetComponent<engine::ui::Text>() : nullptr;
        return label ? label->text() : std::string();
    }

    screentest::SdkDataFolder dataFolder{"menu-test"};
    // Not owned; set in the constructor body, after this initializer has run.
    LobbySdk* sdk = nullptr;
};

TEST_F(Lobby, TheMenuHudAndBestScoreTemplatesBindEveryNodeOnTheirCanvases) {
    struct Case {
        const char* name;
        const char* canvas;
    };
    for (const Case c : {Case{"MenuUI", "BottomCanvas"}, Case{"GameUI", "BottomCanvas"}, Case{"BestScoreUI", "MiddleCanvas"}}) {
        // Made anew for each view, so a logged error or warning is charged to the view that caused
        // it.
        engine::LogCapture log;
        UIManager::Instance().ShowGameUI(c.name);
        Frames(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << c.name;
        // The canvas is part of the path, so a view that opens on the wrong canvas fails here even
        // if it binds without a log line.
        EXPECT_NE(engine::GameObject::Find(std::string("/UIRoot/") + c.canvas + "/" + c.name), nullptr) << c.name;
    }
}

TEST_F(Lobby, ShowingOffersUpgradesFromTheSecondLevelSignInWhileDaysRemainAndMoreGamesWhereThePlatformHasThem) {
    struct Case {
        int sceneLevel;
        int signedDays;
        bool moreGame;
        bool upgrades;
        bool sign;
    };
    // The rows straddle both limits: level 1 hides the upgrades and level 2 shows them; six signed
    // days keep the sign-in button and seven remove it.
    const Case cases[] = {
        {1, 0, false, false, true},
        {2, 7, true, true, false},
        {9, 6, false, true, true},
    };
    for (const Case& c : cases) {
        Save({.sceneLevel = c.sceneLevel, .levelID = c.sceneLevel, .signedDays = c.signedDays});
        sdk->hasMoreGame = c.moreGame;
        ShowMenu();
        EXPECT_EQ(Shown("Center/Upgrade/FireRate"), c.upgrades) << c.sceneLevel;
        EXPECT_EQ(Shown("Center/Upgrade/Damage"), c.upgrades) << c.sceneLevel;
        EXPECT_EQ(Shown("Left/Sign"), c.sign) << c.signedDays;
        EXPECT_EQ(Shown("Left/MoreGame"), c.moreGame);
        // Hidden in every row, whatever the level, the signed days or the platform's answer.
        EXPECT_FALSE(Shown("Left/DouYin"));
        EXPECT_TRUE(Shown("Left/Setting"));
        CloseMenu();
    }
}

TEST_F(Lobby, TheCoinBarOpensWithTheFirstMenuOnlyAndTheDouYinButtonNeverReturns) {
    Save({.gold = 1288});
    ShowMenu();
    ASSERT_TRUE(UIManager::Instance().IsTheUIShowing("GameBaseUI"));
    EXPECT_EQ(engine::GameObject::Find("/UIRoot/MiddleCanvas/GameBaseUI/Top/Coin/CoinNum")->GetComponent<engine::ui::Text>()->text(),
              "1288");
    // The menu opens the coin bar during its own showing, so the bar ends up as the current view.
    EXPECT_EQ(UIManager::Instance().CurrentView_Name(), "GameBaseUI");

    // Switched on by hand, because the menu has it hidden already and the message would otherwise
    // have nothing visible to change.
    Node("Left/DouYin")->SetActive(true);
    MessageCenter::SendMessage(MessageID::UI_FollowDouYin);
    EXPECT_FALSE(Shown("Left/DouYin"));

    CloseMenu();
    // Closing must drop the listener. If it stayed, the count after the second showing would be 2
    // instead of 1.
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UI_FollowDouYin), 0u);
    ShowMenu();
    // Already showing: the menu leaves the coin bar alone, so the menu stays the current view.
    EXPECT_EQ(UIManager::Instance().CurrentView_Name(), "MenuUI");
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UI_FollowDouYin), 1u);
}

TEST_F(Lobby, StartClosesTheMenuOpensTheStartOfferAndAsksForTheBanner) {
    Save({.sceneLevel = 3, .levelID = 3});
    ShowMenu();
    Tap(Path("ClickStart"));
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("MenuUI"));
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("StartGameAwardUI"));
    // Counts from zero, since the platform object is new for this test; the start button asks for
    // the banner exactly once.
    EXPECT_EQ(sdk->bottomBanners, 1);
    // A closed menu no longer follows the coins or the upgrade levels.
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UPDATE_FIRERATE_LV), 0u);
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UPDATE_DAMAGE_LV), 0u);
}

TEST_F(Lobby, SideButtonsOpenTheirViewsAndTheMoreGamesPage) {
    Save({.sceneLevel = 2, .levelID = 2});
    // Has to precede ShowMenu, or the more-games button would be hidden when it is tapped below.
    sdk->hasMoreGame = true;
    ShowMenu();
    const std::pair<const char*, const char*> sideViews[] = {
        {"SignInUI", "Left/Sign"}, {"SettingUI", "Left/Setting"}, {"ShopUI", "Right/Shop"}, {"RouletteUI", "Right/Roulette"}};
    for (const auto& [view, button] : sideViews) {
        Tap(Path(button));
        EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(view)) << view;
        // Each view is closed and given half a second before the next tap, so the next button is
        // pressed with the menu in front again.
        UIManager::Instance().CloseGameUI(view);
        Seconds(0.5f);
    }
    Tap(Path("Left/MoreGame"));
    EXPECT_EQ(sdk->moreGameOpened, 1);
    // The more-games page belongs to the platform, so no game view replaces the menu.
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("MenuUI"));
}

TEST_F(Lobby, TheAgeBadgeSitsTopLeftClearOfTheTitleTheSideButtonsAndTheCoinsAndOpensTheNotice) {
    Save({.sceneLevel = 2, .levelID = 2});
    sdk->hasMoreGame = true;
    ShowMenu();
    // Brings the layout up to date first; the corners read below would otherwise come from
    // rectangles not yet laid out.
    engine::ui::Canvas::ForceUpdateCanvases();
    struct Box {
        float left, bottom, right, top;
    };
    const auto boxOf = [](const std::string& path) {
        std::array<engine::Vector3, 4> corners{};
        engine::ui::AsRect(engine::GameObject::Find(path)->transform())->GetWorldCorners(corners);
        // Two opposite corners are enough for an upright box: index 0 is the bottom left and index
        // 2 the top right.
        return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    const auto overlap = [](const Box& a, const Box& b) {
        // The comparisons are strict, so boxes that merely touch do not overlap: with a.right at
        // 10 and b.left at 10, b.left < a.right is false.
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    const Box badge = boxOf(Path("Top/AgeTip"));
    const Box screen = boxOf("/UIRoot/BottomCanvas/MenuUI");
    // The gap to the left edge must stay below 5 percent of the menu's width, for example under 50
    // units on a width of 1000. The next check does the same for the top edge and the height.
    EXPECT_LT(badge.left - screen.left, 0.05f * (screen.right - screen.left));
    EXPECT_LT(screen.top - badge.top, 0.05f * (screen.top - screen.bottom));
    // The coins are part of another view on another canvas, which opens along with the menu; world
    // corners make the boxes comparable.
    for (const std::string& other : {Path("Top/Level/Level"), Path("Top/Level/Lvbg"), Path("Left/Sign"),
                                     Path("Left/Setting"), std::string("/UIRoot/MiddleCanvas/GameBaseUI/Top/Coin")})
        EXPECT_FALSE(overlap(badge, boxOf(other))) << other;

    Tap(Path("Top/AgeTip"));
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("AgeTipUI"));
    // The notice opens on top and does not close the menu.
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("MenuUI"));
}

TEST_F(Lobby, ShowingAgainAfterAnotherViewRedrawsTheLevelAndTheSignIn) {
    Save({.sceneLevel = 7, .levelID = 7});
    ShowMenu();
    EXPECT_EQ(TextOf("Top/Level/Level/TextLevel"), "关卡7");
    EXPECT_EQ(TextOf("Top/Level/Lvbg/CurLevel/TextCurLevel"), "7");
    // The next-level label is the current level plus one: 7 gives 8 here, and 8 gives 9 after the
    // second showing.
    EXPECT_EQ(TextOf("Top/Level/Lvbg/NextLevel/TextNextLevel"), "8");
    EXPECT_TRUE(Shown("Left/Sign"));

    // What the shop does around itself: the menu goes, the level moves on, the menu returns.
    CloseMenu();
    // Changes the level and fills all seven sign-in days while the menu is closed, so both can
    // reach the screen only through the new showing.
    Save({.sceneLevel = 8, .levelID = 8, .signedDays = 7});
    ShowMenu();
    EXPECT_EQ(TextOf("Top/Level/Level/TextLevel"), "关卡8");
    EXPECT_EQ(TextOf("Top/Level/Lvbg/NextLevel/TextNextLevel"), "9");
    EXPECT_FALSE(Shown("Left/Sign"));
}

// ---------------------------------------------------------------- the two upgrade buttons

class Upgrades : public Lobby {
protected:
    // Null when the node or its UpgradeGroup is missing; the tests use it after ShowMenu.
    static UpgradeGroup* Group(const char* name) {
        engine::GameObject* node = Node(std::string("Center/Upgrade/") + name);
        return node ? node->GetComponent<UpgradeGroup>() : nullptr;
    }
    // In these tests 1 means the button is greyed and 0 means it is not. The node must exist, as
    // nothing here checks for null.
    static float GreyAlpha(const char* name) {
        return Node(std::string("Center/Upgrade/") + name + "/Gray")->GetComponent<engine::ui::CanvasGroup>()->alpha();
    }
    static std::string Toast() {
        // The cast is unchecked and relies on the name HintUI belonging to a HintUI. No hint view
        // and no hint showing both give an empty string.
        auto* hints = static_cast<HintUI*>(UIManager::Instance().GetUIByName("HintUI"));
        if (!hints || hints->HintItems().empty()) return "";
        return hints->HintItems().front()->Txt_info->text();
    }
    // Taps the button's position on screen as a player would, so the press goes through the real
    // input path rather than calling the group.
    void Press(const char* name) { Tap(Path(std::string("Center/Upgrade/") + name + "/Button")); }
};

TEST_F(Upgrades, PricesAndLevelLabelsFollowTheUpgradeLevel) {
    struct Case {
        const char* group;
        std::string_view message;
        int level;
        const char* price;
    };
    // Damage costs 30 coins times the level, so level 100 costs 3000 and level 1999 costs 59970.
    // The fire-rate price climbs faster and stands at 500000 for both level 31 and level 149. The
    // last levels, 150 and 2000, have no price and show the maxed text.
    const Case cases[] = {
        {"FireRate", MessageID::UPDATE_FIRERATE_LV, 1, "70"},
        {"FireRate", MessageID::UPDATE_FIRERATE_LV, 2, "94"},
        {"FireRate", MessageID::UPDATE_FIRERATE_LV, 3, "127"},
        {"FireRate", MessageID::UPDATE_FIRERATE_LV, 10, "1042"},
        {"FireRate", MessageID::UPDATE_FIRERATE_LV, 31, "500000"},
        {"FireRate", MessageID::UPDATE_FIRERATE_LV, 149, "500000"},
        {"FireRate", MessageID::UPDATE_FIRERATE_LV, 150, "已满级"},
        {"Damage", MessageID::UPDATE_DAMAGE_LV, 1, "30"},
        {"Damage", MessageID::UPDATE_DAMAGE_LV, 100, "3000"},
        {"Damage", MessageID::UPDATE_DAMAGE_LV, 1999, "59970"},
        {"Damage", MessageID::UPDATE_DAMAGE_LV, 2000, "已满级"},
    };
    // Enough coins for every price in the table, so the cost stays visible and the advertisement
    // offer never takes its place.
    Save({.sceneLevel = 5, .levelID = 5, .gold = Const::MAXINT});
    ShowMenu();
    for (const Case& c : cases) {
        // The level travels in the message, so distant levels can be checked without buying a way
        // up to them.
        MessageCenter::SendMessage(c.message, c.level);
        const std::string where = std::string(c.group) + " " + std::to_string(c.level);
        EXPECT_EQ(TextOf(std::string("Center/Upgrade/") + c.group + "/Cost/Text"), c.price) << where;
        EXPECT_EQ(TextOf(std::string("Center/Upgrade/") + c.group + "/Button/Lv"), "等级\n" + std::to_string(c.level)) << where;
        // The grey overlay has a level label of its own, which must stay in step with the one on
        // the button.
        EXPECT_EQ(TextOf(std::string("Center/Upgrade/") + c.group + "/Gray/Lv"), "等级\n" + std::to_string(c.level)) << where;
        EXPECT_TRUE(Shown(std::string("Center/Upgrade/") + c.group + "/Cost")) << where;
        EXPECT_FALSE(Shown(std::string("Center/Upgrade/") + c.group + "/Ad")) << where;
    }
}

TEST_F(Upgrades, ShortCoinsGreyTheButtonOrOfferTheLevelForAnAdvertisement) {
    // One coin short of the first fire-rate price of 70, yet well above the first damage price of
    // 30, so the two buttons part ways.
    Save({.sceneLevel = 8, .levelID = 8, .gold = 69});
    ShowMenu();
    // Fire rate at level 1 costs 70: no advertisement upgrade taken on level 8 yet.
    EXPECT_EQ(Group("FireRate")->UpgradeType(), UpgradeGroup::EUpgradeType::AD);
    EXPECT_TRUE(Shown("Center/Upgrade/FireRate/Ad"));
    EXPECT_FALSE(Shown("Center/Upgrade/FireRate/Cost"));
    EXPECT_FLOAT_EQ(GreyAlpha("FireRate"), 0);
    // Damage at level 1 costs 30: affordable, so neither grey nor offered.
    EXPECT_EQ(Group("Damage")->UpgradeType(), UpgradeGroup::EUpgradeType::Coin);
    EXPECT_FLOAT_EQ(GreyAlpha("Damage"), 0);

    Press("FireRate");
    // Stops the test if no video was requested, because the stored callback on the next line is
    // set only by such a request.
    ASSERT_EQ(sdk->videos, std::vector<std::string>{"AD_UPGRADEGROUP"});
    sdk->onSuccess();
    Frames(3);
    EXPECT_EQ(PlayerData::Instance().FireRateLv.GetValue(), 2);
    // A level won by watching costs nothing: the 69 coins are untouched.
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 69);
    // One advertisement per level id: level 2 now shows its grey price.
    EXPECT_EQ(Group("FireRate")->UpgradeType(), UpgradeGroup::EUpgradeType::Coin);
    EXPECT_EQ(TextOf("Center/Upgrade/FireRate/Cost/Text"), "94");
    EXPECT_TRUE(Shown("Center/Upgrade/FireRate/Cost"));
    EXPECT_FALSE(Shown("Center/Upgrade/FireRate/Ad"));
    // Level 2 costs 94 and only 69 coins are there, so with the offer used up the button turns
    // grey.
    EXPECT_FLOAT_EQ(GreyAlpha("FireRate"), 1);

    // Spending coins elsewhere redraws the damage button: short now, and always offered.
    PlayerData::Instance().ChangeCoin(-60, false);
    // 69 minus 60 leaves 9 coins, below the 30 that damage level 1 costs.
    EXPECT_EQ(Group("Damage")->UpgradeType(), UpgradeGroup::EUpgradeType::AD);
    EXPECT_TRUE(Shown("Center/Upgrade/Damage/Ad"));

    // The next level id offers the fire-rate advertisement again.
    CloseMenu();
    // Sets the level ID directly, since Save would replace the store and lose the upgrade and the
    // spent coins. With 9 coins against a price of 94, fire rate is still short.
    LevelManager::Instance().LevelID.SetValue(9);
    ShowMenu();
    EXPECT_EQ(Group("FireRate")->UpgradeType(), UpgradeGroup::EUpgradeType::AD);
}

TEST_F(Upgrades, APressBuysWithCoinsOrSaysTheFundsAreShort) {
    Save({.sceneLevel = 4, .levelID = 4, .gold = 100});
    PlayerData::Instance().UpgradeLvADFireRate.SetValue(4);  // this level's advertisement is spent
    ShowMenu();
    Press("FireRate");
    // 100 coins minus the level 1 price of 70.
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 30);
    EXPECT_EQ(PlayerData::Instance().FireRateLv.GetValue(), 2);
    EXPECT_EQ(TextOf("Center/Upgrade/FireRate/Button/Lv"), "等级\n2");
    EXPECT_EQ(TextOf("Center/Upgrade/FireRate/Cost/Text"), "94");
    // The 30 coins left do not cover 94, and with this level's offer spent the button can only
    // turn grey.
    EXPECT_FLOAT_EQ(GreyAlpha("FireRate"), 1);

    Press("FireRate");
    EXPECT_EQ(Toast(), "资金不足");
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 30);
    EXPECT_EQ(PlayerData::Instance().FireRateLv.GetValue(), 2);
    // A refused press must not fall back to a video.
    EXPECT_TRUE(sdk->videos.empty());

    // No cooldown: a second quick press buys again.
    Press("Damage");
    Press("Damage");
    EXPECT_EQ(PlayerData::Instance().DamageLv.GetValue(), 2);  // 30 coins for level 1; 60 for level 2 is short
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 0);
    ASSERT_EQ(sdk->videos.size(), 1u);  // the second press offered level 2 for an advertisement

    // A video closed early grants nothing.
    sdk->onFail("closed");
    Frames(3);
    EXPECT_EQ(PlayerData::Instance().DamageLv.GetValue(), 2);
    // The used-offer mark is not set either, so a video that failed does not cost the player this
    // level's offer.
    EXPECT_EQ(PlayerData::Instance().UpgradeLvADDamage.GetValue(), 0);
}

// The disk fills up in the middle of the menu: the purchase goes through in the game, the
// file keeps the last whole state (never the price without the level), the player is told
// once, and the next change writes everything once there is room again.
TEST_F(Upgrades, APurchaseTheDiskRefusesIsToldOnceAndSavedWholeWithTheNextChange) {
    // Declared first so that it is destroyed last, after the stores opened below, which still need
    // the file layer when they close.
    testsupport::FaultVfs vfs;
    // Opens the store in the test's data folder: once as the game's backend and later as a second
    // reader that sees what really reached the file.
    const auto opened = [this] {
        auto result = engine::SqlitePrefsBackend::Open(dataFolder.path());
        EXPECT_TRUE(result.backend) << result.error;
        return std::move(result.backend);
    };
    // Takes the place of the memory store from the fixture. Save cannot be used in this test, as
    // it would put a memory store back; hence the keys written by hand.
    engine::PlayerPrefs::SetBackend(opened());
    engine::PlayerPrefs::SetInt("key_SceneLevel", 4);
    engine::PlayerPrefs::SetInt("LevelID1", 4);
    engine::PlayerPrefs::SetInt("Gold", 200);
    PlayerData::Instance().Initialize();
    LevelManager::Instance().Initialize();
    PlayerData::Instance().UpgradeLvADFireRate.SetValue(4);
    HintManager::Instance().TellSaveFailures();
    ShowMenu();

    // Starts after the setup, so the single error expected below can come only from the refused
    // writes.
    engine::LogCapture log;
    // The save writes on a thread of its own; the disk changes only while it is idle.
    engine::PlayerPrefs::Save();
    vfs.SetDiskFull(true);
    // Two purchases while the disk is full give more than one chance to complain, which is what
    // makes the single hint and single error meaningful.
    Press("FireRate");
    Press("Damage");
    // The writes have reached the disk (or been refused) at the latest when the game saves.
    engine::PlayerPrefs::Save();
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 200 - 70 - 30);
    EXPECT_EQ(PlayerData::Instance().FireRateLv.GetValue(), 2);
    EXPECT_EQ(PlayerData::Instance().DamageLv.GetValue(), 2);
    EXPECT_EQ(Toast(), Const::TipSaveFailed);
    auto* hints = static_cast<HintUI*>(UIManager::Instance().GetUIByName("HintUI"));
    EXPECT_EQ(hints->HintItems().size(), 1u) << "told once, not at every write";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    {
        // The block ends this reader before the disk gets room again and the game writes once
        // more.
        auto onDisk = opened();
        // The file still has the 200 coins from before and no upgrade keys, so neither purchase
        // was written in part.
        EXPECT_EQ(onDisk->Get("Gold"), engine::PrefValue{200});
        EXPECT_FALSE(onDisk->Get("FireRateLv"));
        EXPECT_FALSE(onDisk->Get("DamageLv"));
    }

    vfs.SetDiskFull(false);
    // Any later change will do: this value has nothing to do with the upgrades, yet its write must
    // carry the coins and both levels along.
    PlayerData::Instance().HighScore.SetValue(12);
    engine::PlayerPrefs::Save();
    auto onDisk = opened();
    EXPECT_EQ(onDisk->Get("Gold"), engine::PrefValue{100});
    EXPECT_EQ(onDisk->Get("FireRateLv"), engine::PrefValue{2});
    EXPECT_EQ(onDisk->Get("DamageLv"), engine::PrefValue{2});
    EXPECT_EQ(onDisk->Get("HighScore"), engine::PrefValue{12});
    // The handler is held by PlayerPrefs and not by the fixture, so it is removed here to keep it
    // from reaching into later tests.
    engine::PlayerPrefs::SetWriteFailureHandler(nullptr);
    // Closed while the file layer still stands.
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
}

TEST_F(Upgrades, TheLastFireRateLevelIsMaxedWithoutABadgeAndPressesDoNothing) {
    Save({.sceneLevel = 20, .levelID = 20, .gold = 600000});
    // Set after Save, which has no field for it and would discard it with the old store.
    PlayerData::Instance().FireRateLv.SetValue(149);
    ShowMenu();
    Press("FireRate");
    EXPECT_EQ(PlayerData::Instance().FireRateLv.GetValue(), 150);
    // 600000 minus the level 149 price of 500000. The remaining 100000 would not cover that price
    // again, so a maxed button cannot be mistaken for a short one.
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 100000);
    EXPECT_EQ(TextOf("Center/Upgrade/FireRate/Cost/Text"), "已满级");
    EXPECT_FALSE(Shown("Center/Upgrade/FireRate/Ad"));
    EXPECT_FALSE(Group("FireRate")->HasNext());

    Press("FireRate");
    EXPECT_EQ(PlayerData::Instance().FireRateLv.GetValue(), 150);
    EXPECT_EQ(PlayerData::Instance().Gold.GetValue(), 100000);
    EXPECT_TRUE(sdk->videos.empty());
    // At the last level a press is silent, unlike a press with too few coins, which shows a hint.
    EXPECT_EQ(Toast(), "");
}

}  // namespace
