/*
 * Tests the settlement view at the end of a level, from the outcome panel through the coins, the
 * multiplier needle and the gift to the move to another level. The Settlement fixture opens the
 * view as the level controller would and moves on with Next. The tests then place the needle,
 * replace the shop table and finish the video by hand, so state can be checked while a video is
 * still open. NeedleSectors drives the needle component alone, one Update at a time, without the
 * view. Payouts are compared with the gold read just before the tap, because the player data
 * carries over between cases of one test.
 */
#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "game/ads/GameADManager.h"
#include "game/config/ConfigManger.h"
#include "game/config/ShopData.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/FlyCoinUI.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/LotteryRotate.h"
#include "game/screens/SettlementRotate.h"
#include "game/sdk/BaseSdk.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The trailing slash lets tap paths be appended directly; Node cuts it off again to find the root
// itself.
const std::string kView = "/UIRoot/MiddleCanvas/GameOverUI/";

/// An SDK whose rewarded video the test finishes or fails by hand.
class ScriptedVideoSdk : public Kivo::BaseSdk {
public:
    void OnCreate() override {}
    void InitSdk(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    void Login(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    bool HasVideo() override { return hasVideo; }
    bool HasInters() override { return false; }
    // Keeps both callbacks instead of calling them, so a test can look at the view while the video
    // is open and then call onSuccess or onFail itself. There is nothing to call until a tap has
    // led here, and a later video replaces the callbacks of the one before.
    void ShowVideo(const std::string&, Kivo::SdkCallback success, Kivo::SdkFailCallback fail) override {
        ++shown;
        onSuccess = std::move(success);
        onFail = std::move(fail);
    }

    bool hasVideo = true;
    int shown = 0;
    Kivo::SdkCallback onSuccess;
    Kivo::SdkFailCallback onFail;
};

class Settlement : public viewtest::ViewFixture {
protected:
    Settlement() {
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        PlayerData::Instance().Initialize();
        Config::ConfigManger::Instance().Initialize();
        LevelManager::Instance().Initialize();
        auto scripted = std::make_unique<ScriptedVideoSdk>();
        // The pointer is taken before ownership moves to KivoSdk; through it the tests end videos
        // and count requests.
        sdk = scripted.get();
        Kivo::KivoSdk::Instance().SetSdk(std::move(scripted));
        // Not named "Main": the level loads the settlement starts then only log that they
        // have nowhere to run, which names the level they would load.
        engine::GameObject* host = engine::GameObject::Create("Ads");
        engine::DontDestroyOnLoad(host);
        host->AddComponent<GameADManager>();
        UIManager::Instance().ShowGameUI("GameBaseUI");
    }
    ~Settlement() override {
        // UseShop leaves its own shop table loaded, so the configuration is initialized again, now
        // that the resource root is back at the game's assets.
        Config::ConfigManger::Instance().Initialize();
    }

    GameOverUI* View() { return static_cast<GameOverUI*>(UIManager::Instance().GetUIByName("GameOverUI")); }
    // The view must have been shown first, because its root is used to start the search. A missing
    // node under it gives null, while Label, Needle, Interactable and Shown use the result
    // directly and so need a path that exists.
    engine::GameObject* Node(const std::string& path) {
        engine::Transform* found = engine::GameObject::Find(kView.substr(0, kView.size() - 1))->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    engine::ui::Text* Label(const std::string& path) { return Node(path)->GetComponent<engine::ui::Text>(); }
    LotteryRotate* Needle() { return Node("Content/ContentWin/LotteryObj")->GetComponent<LotteryRotate>(); }
    bool Interactable(const std::string& button) {
        return Node("Content/ContentWin/" + button)->GetComponent<engine::ui::Selectable>()->interactable();
    }
    bool Shown(const std::string& path) { return Node(path)->activeInHierarchy(); }
    int Gold() { return PlayerData::Instance().Gold.GetValue(); }

    /// The level controller's call at the end of level `level`.
    void Open(bool won, int level) {
        // The saved level and the running level are set together before the view opens, so that
        // whichever of them the settlement reads agrees with the level passed to the view.
        PlayerData::Instance().SceneLevel.SetValue(level);
        LevelManager::Instance().LevelID.SetValue(level);
        UIManager::Instance().ShowGameUI("GameOverUI", {won, level});
        Frames(1);
    }
    void Next() {
        Tap(kView + "Content/Upgrade/BtnNext");
        Seconds(0.6f);  // past the button cooldown
    }
    /// Holds the needle at `degrees` while it keeps reading, until the selection settles.
    void HoldNeedle(float degrees) {
        LotteryRotate* needle = Needle();
        // With the tween at speed 0 the handle stays at the angle set below, while the component
        // goes on reading it.
        needle->_tweenAnim->speed = 0;
        needle->_handle->SetLocalEulerAngles({0, 0, degrees});
        // The selection moves one sector per frame, so crossing the authored dial from the first
        // of seven sectors to the last takes six frames; eight leave a margin.
        Frames(8);
    }
    /// Puts these sectors under the needle in place of the authored ones.
    void UseSectors(std::initializer_list<std::pair<engine::Vector2, float>> sectors) {
        // Each pair holds a range with its upper angle first, then the multiplier: {{40, 10}, 1.5}
        // covers 10° to 40° and pays 1.5 times the coins. The list must run from the highest
        // angles to the lowest, as the authored dial does, because the needle steps through
        // neighbours.
        LotteryRotate* needle = Needle();
        needle->_lotteryItems.clear();
        for (const auto& [range, multip] : sectors) {
            auto* item = engine::GameObject::CreateWith<engine::ui::RectTransform>("Sector", needle->transform())
                             ->AddComponent<LotteryItem>();
            item->ValueRange = range;
            item->MultiCount = multip;
            needle->_lotteryItems.emplace_back(item);
        }
        // Starts again from the first new sector. An index left over from the seven authored ones
        // could lie past the end of a shorter list.
        needle->SetItem(0);
    }
    /// Shop items of a fixture table, in place of the game's.
    void UseShop(const std::string& records) {
        // The resource root is switched as a whole, so the other tables are copied next to the
        // replaced one and can still be found while loading.
        const std::filesystem::path root = dataFolder.path() / "assets";
        std::filesystem::create_directories(root / "Config");
        const std::filesystem::path tables = std::filesystem::path(CROWDRUNNER_ASSET_DIR) / "Config";
        for (const auto& table : std::filesystem::directory_iterator(tables))
            std::filesystem::copy_file(table.path(), root / "Config" / table.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before LoadConfig reads it. Empty records give a valid table without items.
        std::ofstream(root / "Config" / "ShopData.json") << "{\"m_Datas\": [" << records << "]}";
        engine::Resources::SetRoot(root);
        Config::ConfigManger::Instance().LoadConfig();
        // The root goes back at once, so views and sprites still come from the game's assets and
        // just the loaded tables differ.
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    }
    // Builds one JSON record in which the id, icon and unlock level vary. The icon is inserted as
    // it is, so it must not contain quotes or backslashes.
    static std::string Item(int id, const char* icon, int unlockLevel) {
        return "{\"ID\": " + std::to_string(id) + ", \"ShopType\": 0, \"Price\": 0, \"ShopTogType\": 1, \"Icon\": \"" +
               icon + "\", \"Model_Gun\": \"0\", \"Model_Player\": \"Role_Pirate\", \"Des\": \"\", \"UnlockLevel\": " +
               std::to_string(unlockLevel) + ", \"Number\": 2}";
    }

    screentest::SdkDataFolder dataFolder{"settlement-test"};
    ScriptedVideoSdk* sdk = nullptr;
};

TEST_F(Settlement, TheTemplatesBindEveryNodeTheirViewsUse) {
    for (const char* view : {"GameOverUI", "FlyCoinUI"}) {
        // A fresh capture for each view, so a message is counted against the view that caused it.
        engine::LogCapture log;
        UIManager::Instance().ShowGameUI(view, {true, 3});
        Frames(2);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << view;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << view;
        EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(view));
    }
    // The loop has shown GameOverUI, so the needle exists and its authored parts can be checked.
    EXPECT_EQ(Needle()->_lotteryItems.size(), 7u);
    EXPECT_NE(Needle()->_tweenAnim.Get(), nullptr);
    EXPECT_NE(Needle()->_handle.Get(), nullptr);
}

TEST_F(Settlement, TheBackdropScrollsToRestEachTimeItShows) {
    UIManager::Instance().ShowGameUI("GameOverUI", {true, 3});
    auto* scroll = Node("Content/Upgrade/Rays")->GetComponent<SettlementRotate>();
    ASSERT_NE(scroll, nullptr);
    const std::shared_ptr<engine::Material> material = scroll->Mat;
    ASSERT_NE(material, nullptr);
    // The image must draw with the same material object that the scroll moves; with a copy, the
    // offset would change without anything moving on screen.
    EXPECT_EQ(Node("Content/Upgrade/Rays")->GetComponent<engine::ui::Image>()->material(), material);
    Frames(1);
    EXPECT_NE(material->GetTextureOffset("_MainTex"), engine::Vector2(0, 0));
    Seconds(scroll->duration + 0.1f);
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), engine::Vector2(0, 0));

    UIManager::Instance().CloseGameUI("GameOverUI");
    UIManager::Instance().ShowGameUI("GameOverUI", {false, 3});
    // Read before another frame runs: showing the view again has to put the offset back to the
    // start by itself, although the last scroll ended at zero.
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), scroll->startOffset);
}

TEST_F(Settlement, TheFirstPanelShowsTheOutcomeAndTheNextButtonTheLevelsCoins) {
    struct Case {
        bool won;
        int level;
        int coins;
    };
    // A win pays ten coins per level and a loss half of that: level 7 gives 70 or 35, level 1
    // gives 10.
    for (const Case c : {Case{true, 7, 70}, Case{false, 7, 35}, Case{true, 1, 10}}) {
        Open(c.won, c.level);
        EXPECT_EQ(Shown("Content/Title/Win"), c.won);
        EXPECT_EQ(Shown("Content/Title/Fail"), !c.won);
        EXPECT_TRUE(Shown("Content/Upgrade"));
        EXPECT_FALSE(Shown("Content/ContentWin"));
        EXPECT_EQ(Node("Content/Upgrade/ImgCup")->GetComponent<engine::ui::Image>()->grey(), !c.won);

        Next();
        EXPECT_FALSE(Shown("Content/Upgrade"));
        EXPECT_TRUE(Shown("Content/ContentWin"));
        EXPECT_EQ(View()->curCoin, c.coins);
        EXPECT_EQ(Label("Content/ContentWin/BtnOne/TextOneNum")->text(), std::to_string(c.coins));
        // Closed before the next case, so that Open shows the first panel again and not the one
        // Next led to.
        UIManager::Instance().CloseGameUI("GameOverUI");
    }
}

TEST_F(Settlement, TheAdvertisementPaysTheMultiplierUnderTheNeedle) {
    struct Case {
        bool won;
        float degrees;
        float multip;
        int pays;
    };
    UseShop("");  // no gift to wait for
    const Case cases[] = {
        {true, 0, 2.5f, 175},    // level 7 won: 70 × 2.5
        {true, 25, 1.5f, 105},   // the first sector
        {true, -30, 4, 280},     // the last sector, reached one step per frame
        {false, 0, 2.5f, 87},    // 35 × 2.5, truncated
    };
    // The sectors are replaced after Next, when the second panel is up, and the needle is placed
    // after that, so it settles on the new ranges. At 25° it lies between 10 and 40 and reads 1.5,
    // so a won level 7 pays 70 × 1.5 = 105.
    for (const Case& c : cases) {
        Open(c.won, 7);
        Next();
        UseSectors({{{40, 10}, 1.5f}, {{10, -10}, 2.5f}, {{-10, -40}, 4}});
        HoldNeedle(c.degrees);
        EXPECT_FLOAT_EQ(View()->_adMultiCount, c.multip) << c.degrees;
        EXPECT_EQ(Label("Content/ContentWin/BtnMultip/MultipBG/TextMultip")->text(), fmt::format("×{}", c.multip));
        EXPECT_EQ(Label("Content/ContentWin/BtnMultip/TextMultipNum")->text(), std::to_string(c.pays));

        const int before = Gold();
        Tap(kView + "Content/ContentWin/BtnMultip");
        EXPECT_FALSE(Interactable("BtnMultip"));
        EXPECT_FALSE(Interactable("BtnOne"));
        EXPECT_EQ(Gold(), before) << "nothing before the video is watched";
        // Ends the video the tap has opened. The frames after it give the payout time to reach the
        // player data before the gold is read.
        sdk->onSuccess();
        Frames(3);
        EXPECT_EQ(Gold(), before + c.pays) << c.degrees;
        Seconds(FlyCoinUI::AllFlyTime() + 0.1f);
        EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("GameOverUI"));
    }
}

// The SDK still holds the callbacks after the view is gone, so they can be called at any later
// time. The success callback must then notice that its view no longer exists and leave the gold
// alone.
TEST_F(Settlement, AVideoThatEndsAfterTheViewWasDestroyedPaysNothingAndTouchesNothing) {
    UseShop("");
    Open(true, 7);
    Next();
    Tap(kView + "Content/ContentWin/BtnMultip");
    const int before = Gold();
    UIManager::Instance().DestoryGameUI("GameOverUI");
    Frames(2);
    sdk->onSuccess();
    Frames(3);
    EXPECT_EQ(Gold(), before);
}

TEST_F(Settlement, ALostLevelPaysItsCoinsOnceAndPlaysTheSameLevelAgain) {
    // Captured from before the view opens, because the level load is recognised by its log message
    // at the end of the test.
    engine::LogCapture log;
    Open(false, 7);
    Next();
    const int before = Gold();
    Tap(kView + "Content/ContentWin/BtnOne");
    // The gold is booked at the tap, 35 for a lost level 7, and not when the flying coins land;
    // the same sum is checked again after the view has closed.
    EXPECT_EQ(Gold(), before + 35);
    EXPECT_FALSE(Needle()->gameObject()->activeSelf());
    EXPECT_FALSE(Interactable("BtnMultip"));
    Tap(kView + "Content/ContentWin/BtnMultip");
    // Taking the plain coins locks the other button, so the tap on it must not open a video and
    // the level cannot pay twice.
    EXPECT_EQ(sdk->shown, 0);

    // The view waits for the coins to land, then the level starts again.
    Seconds(FlyCoinUI::AllFlyTime() - 0.2f);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("GameOverUI"));
    // The two waits add up to 0.1 s more than the flight of the coins, so the view is seen just
    // before and just after its closing time.
    Seconds(0.3f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("GameOverUI"));
    EXPECT_EQ(Gold(), before + 35);
    EXPECT_EQ(LevelManager::Instance().LevelID.GetValue(), 7);
    EXPECT_TRUE(log.Contains("to load level 7 on"));
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("BoxUI"));
}

TEST_F(Settlement, AFailedVideoGivesTheButtonsBackWithTheNeedleHeldAndTheSameMultiplier) {
    UseShop("");
    Open(true, 7);
    Next();
    // Settles the selection on a known sector before the tap, as the video button fixes the
    // multiplier at that moment.
    HoldNeedle(0);  // the authored dial: ×5 in the middle
    ASSERT_FLOAT_EQ(View()->_adMultiCount, 5);
    const int before = Gold();

    Tap(kView + "Content/ContentWin/BtnMultip");
    EXPECT_FLOAT_EQ(View()->endMultiCount, 5);
    sdk->onFail("closed");
    Frames(3);
    EXPECT_TRUE(Interactable("BtnMultip"));
    EXPECT_TRUE(Interactable("BtnOne"));
    EXPECT_FALSE(Needle()->IsPlaying());
    EXPECT_EQ(Gold(), before);

    // The needle stays where it stopped even though the dial moves under it.
    Needle()->_handle->SetLocalEulerAngles({0, 0, 30});
    // At 30° a running needle would move to another sector. The wait also outlasts the button
    // cooldown, so the next tap counts.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(View()->_adMultiCount, 5);

    // Without a ready video the buttons come back at once.
    sdk->hasVideo = false;
    // The count of videos stays at 1, because without a ready video the request ends before it
    // reaches ShowVideo.
    Tap(kView + "Content/ContentWin/BtnMultip");
    EXPECT_TRUE(Interactable("BtnMultip"));
    EXPECT_EQ(sdk->shown, 1);
    Seconds(0.6f);

    sdk->hasVideo = true;
    Tap(kView + "Content/ContentWin/BtnMultip");
    EXPECT_FLOAT_EQ(View()->endMultiCount, 5);
    sdk->onSuccess();
    Frames(3);
    // The retry pays the multiplier held since the first attempt: 70 × 5 = 350.
    EXPECT_EQ(Gold(), before + 350);
}

// Goes through four settlements on one save: a gift that is partly filled, one that fills up, one
// already opened, and one that is full by rounding. Their order matters, since the third relies on
// the level the second has stored.
TEST_F(Settlement, TheGiftFillsTowardsTheNextItemAndOpensOnceFull) {
    UseShop(Item(203, "Icon_Pirate", 5) + "," + Item(204, "Icon_Cowboy", 200));
    // A static flag that outlives the view, so a value left by an earlier test is cleared first.
    GameOverUI::isFull = false;

    // Level 4 of 5: from 60 % to 80 %, the buttons and the needle waiting for it.
    Open(true, 4);
    Next();
    EXPECT_TRUE(Shown("Content/ContentWin/Gift"));
    EXPECT_FALSE(Shown("Content/ContentWin/BtnMultip"));
    EXPECT_FALSE(Shown("Content/ContentWin/LotteryObj"));
    auto* cover = Node("Content/ContentWin/Gift/GiftProgress")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(cover->sprite()->name, "Icon_Pirate");
    // The image is a cover over the gift and shows what is still missing: 60 % progress leaves 0.4
    // filled, and 80 % leaves 0.2.
    EXPECT_NEAR(cover->fillAmount(), 0.4f, 1e-5f);
    EXPECT_EQ(Label("Content/ContentWin/Gift/TextGiftProgress")->text(), "60%");
    // Next has already used 0.6 s, so this reaches 1.8 s, just short of the bar's start. The
    // following waits lead to 2.3 s, while the gift is changing, and to 3.1 s, when it has
    // finished.
    Seconds(1.2f);
    EXPECT_EQ(Label("Content/ContentWin/Gift/TextGiftProgress")->text(), "60%") << "the bar waits 2 s";
    Seconds(0.5f);
    auto* gift = Node("Content/ContentWin/Gift")->GetComponent<engine::ui::Animator>();
    EXPECT_TRUE(gift->IsInState("Gift_Change"));
    Seconds(0.8f);
    EXPECT_EQ(Label("Content/ContentWin/Gift/TextGiftProgress")->text(), "80%");
    EXPECT_NEAR(cover->fillAmount(), 0.2f, 1e-5f);
    EXPECT_TRUE(Shown("Content/ContentWin/BtnMultip"));
    EXPECT_TRUE(Needle()->IsPlaying());
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("GiftOpenUI"));
    EXPECT_EQ(PlayerData::Instance().LastGiftOpen.GetValue(), 0);
    UIManager::Instance().CloseGameUI("GameOverUI");

    // Level 5: full; the gift view opens with the item and the level is stored.
    Open(true, 5);
    Next();
    Seconds(3.2f);
    EXPECT_EQ(Label("Content/ContentWin/Gift/TextGiftProgress")->text(), "100%");
    // The pointer found during the first settlement still serves here, because the view is closed
    // between settlements and not destroyed.
    EXPECT_TRUE(gift->IsInState("Gift_Full"));
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("GiftOpenUI"));
    engine::GameObject* offered = engine::GameObject::Find("/UIRoot/MiddleCanvas/GiftOpenUI/Content/Box/GiftIcon");
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->GetComponent<engine::ui::Image>()->sprite()->name, "Icon_Pirate");
    ASSERT_NE(GameOverUI::nextUnlock, nullptr);
    EXPECT_EQ(GameOverUI::nextUnlock->ID, 203u);
    EXPECT_FALSE(GameOverUI::isFull) << "handed to the gift view";
    // Storing the level is what keeps the same gift from being offered again in the next
    // settlement.
    EXPECT_EQ(PlayerData::Instance().LastGiftOpen.GetValue(), 5);
    UIManager::Instance().CloseGameUI("GiftOpenUI");
    UIManager::Instance().CloseGameUI("GameOverUI");
    Seconds(0.5f);

    // Level 5 again: that item's gift was opened; no gift, the buttons at once.
    Open(true, 5);
    Next();
    EXPECT_FALSE(Shown("Content/ContentWin/Gift"));
    EXPECT_TRUE(Shown("Content/ContentWin/BtnMultip"));
    EXPECT_TRUE(Needle()->IsPlaying());
    UIManager::Instance().CloseGameUI("GameOverUI");

    // 199 of 200 levels is 0.995, which counts as full.
    PlayerData::Instance().LastGiftOpen.SetValue(0);
    Open(true, 199);
    Next();
    Seconds(3.2f);
    EXPECT_EQ(Label("Content/ContentWin/Gift/TextGiftProgress")->text(), "100%");
    EXPECT_EQ(PlayerData::Instance().LastGiftOpen.GetValue(), 199);
}

TEST_F(Settlement, ALostLevelShowsNoGift) {
    // The same item and level bring up the gift after a win, so its absence here comes from the
    // loss alone.
    UseShop(Item(203, "Icon_Pirate", 5));
    Open(false, 4);
    Next();
    EXPECT_FALSE(Shown("Content/ContentWin/Gift"));
    EXPECT_TRUE(Shown("Content/ContentWin/BtnOne"));
}

TEST_F(Settlement, TheMoveToTheNextLevelHappensOncePerSettlement) {
    Open(true, 7);
    // Two calls in one settlement move from level 7 to 8 and no further. Opening the view for
    // another settlement allows the move again, which the step from 8 to 9 confirms.
    GameOverUI::OpenBoxUI();
    GameOverUI::OpenBoxUI();
    EXPECT_EQ(LevelManager::Instance().LevelID.GetValue(), 8);
    EXPECT_EQ(PlayerData::Instance().SceneLevel.GetValue(), 8);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("BoxUI"));
    UIManager::Instance().CloseGameUI("GameOverUI");

    Open(true, 8);
    GameOverUI::OpenBoxUI();
    EXPECT_EQ(LevelManager::Instance().LevelID.GetValue(), 9);
}

// Builds a needle and its dial from bare nodes, so the sector selection can be tested without the
// view, its tween or its timing.
class NeedleSectors : public viewtest::ViewFixture {
protected:
    NeedleSectors() {
        engine::GameObject* node = engine::GameObject::CreateWith<engine::ui::RectTransform>("Lottery");
        lottery = node->AddComponent<LotteryRotate>();
        lottery->_handle =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Needle", node->transform())->transform();
        // The dial: seven 10° sectors from +35° down to -35°.
        for (int i = 0; i < 7; ++i) {
            auto* item = engine::GameObject::CreateWith<engine::ui::RectTransform>("Item", node->transform())
                             ->AddComponent<LotteryItem>();
            // Sector 0 covers 35° to 25°, sector 3 covers 5° to -5° and sector 6 covers -25° to
            // -35°. The multiplier equals the index, so the reported values name the sectors
            // passed.
            item->ValueRange = {35.0f - 10.0f * static_cast<float>(i), 25.0f - 10.0f * static_cast<float>(i)};
            item->MultiCount = static_cast<float>(i);
            lottery->_lotteryItems.emplace_back(item);
        }
        // Connected before the restart, so the first selection is reported as well.
        lottery->OnMultiChange = [this](float m) { reported.push_back(m); };
        lottery->Restart();
    }
    // Calls Update directly in place of running frames. Eight calls are more than the six steps
    // between the two ends of the dial, so the result does not depend on where the needle was
    // before.
    int Settle(float degrees) {
        lottery->_handle->SetLocalEulerAngles({0, 0, degrees});
        for (int i = 0; i < 8; ++i) lottery->Update();
        return lottery->CurIndex();
    }

    LotteryRotate* lottery = nullptr;
    std::vector<float> reported;
};

TEST_F(NeedleSectors, AnglesFromTheTopOfTheDialReadAsSignedDegrees) {
    // A needle turned below zero can be read back as an angle just under 360, so 340 has to become
    // -20 to match the sector ranges. Angles such as 200 and -10 pass through unchanged.
    const std::pair<float, float> cases[] = {{0, 0},     {20, 20},   {32, 32},   {33, 33},   {328, -32},
                                             {340, -20}, {359, -1},  {360, 0},   {-10, -10}, {200, 200}};
    for (auto [degrees, read] : cases) EXPECT_NEAR(LotteryRotate::ReadAngle(degrees), read, 1e-3f) << degrees;
}

TEST_F(NeedleSectors, TheSectorUnderTheNeedleIsSelectedOneStepPerFrame) {
    EXPECT_EQ(reported, std::vector<float>{0});  // a restart selects the first sector
    // The cases run on one needle, each starting from the sector the last one left. 340 reads as
    // -20 and falls in sector 5, from -15 to -25. 60 lies above the dial's upper edge of 35 and
    // leaves the first sector selected.
    const std::pair<float, int> cases[] = {{30, 0}, {20, 1}, {1, 3}, {-12, 4}, {340, 5}, {330, 6}, {333, 6},
                                           {359, 3}, {33, 0}, {60, 0}};
    for (auto [degrees, index] : cases) EXPECT_EQ(Settle(degrees), index) << degrees;

    Settle(30);
    reported.clear();
    lottery->_handle->SetLocalEulerAngles({0, 0, -30});
    // From sector 0 to the one at -30° the needle crosses the whole dial; each Update advances one
    // sector and reports it, so none is skipped even though the angle jumped at once.
    for (int step = 1; step <= 6; ++step) {
        lottery->Update();
        EXPECT_EQ(lottery->CurIndex(), step);
    }
    EXPECT_EQ(reported, (std::vector<float>{1, 2, 3, 4, 5, 6}));

    lottery->Pause();
    EXPECT_EQ(Settle(30), 6) << "a paused needle keeps its sector";

    // However far the needle swung since the last frame, a pause pays what it shows.
    lottery->Restart();
    lottery->_handle->SetLocalEulerAngles({0, 0, 340});
    // No Update runs between the new angle and the pause, so Pause itself has to go from sector 0
    // to sector 5 in one call.
    lottery->Pause();
    EXPECT_EQ(lottery->CurIndex(), 5);
    EXPECT_FLOAT_EQ(reported.back(), 5);
    lottery->Close();
    EXPECT_FALSE(lottery->gameObject()->activeSelf());
}

}  // namespace
