/*
 * Drives the daily sign-in view through taps and simulated time, and checks what it pays, which
 * cards it marks and when it closes. The fixture wires the player data to a clock, a hint view and
 * a reward view of its own, so a test moves to another day by changing `today`. A typical test
 * opens the view, reads the seven cards as one line of words, taps a button, waits for the view to
 * settle and then compares the gold. The save, the skins and the views live in singletons, so
 * tests that loop over several cases start each one with a new save.
 */
#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/ads/GameADManager.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/core/DateTimeText.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/ui/HintManager.h"
#include "game/screens/HintUI.h"
#include "game/screens/RewardUI.h"
#include "game/screens/SignInUI.h"
#include "game/sdk/BaseSdk.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <string>

namespace {

using screentest::VideoSdk;

const std::string kView = "/UIRoot/MiddleCanvas/SignInUI/";

/// A node of the view, shown or hidden.
engine::GameObject* Node(const std::string& path) { return screentest::ViewNode(kView, path); }

// The SDK reads `watched` by reference and the `Now` link reads `today` through `this`, so a test
// can change either in mid-run and the next tap or opening follows it.
class SignIn : public viewtest::ViewFixture {
protected:
    SignIn() {
        Kivo::KivoSdk::Instance().SetSdk(std::make_unique<VideoSdk>(watched));
        engine::GameObject::Create("Main");
        Config::ConfigManger::Instance().Initialize();
        // `Now` is asked again on later openings, so adding days to `today` is enough to reach the
        // next sign-in.
        PlayerData::Instance().SetLinks({
            .Now = [this] { return today; },
            .CurrentLevelID = {},
            .ShowHint = [](std::string_view text) { HintManager::Instance().ShowHint(text); },
            .ShowReward = [](std::uint32_t id) { UIManager::Instance().ShowGameUI("RewardUI", {std::any(id)}); },
        });
        // Comes last, because loading the save relies on the configuration and the links set
        // above.
        FreshSave();
    }
    // The links capture this fixture but are held by a singleton that outlives it, so they are
    // emptied before `today` is gone. The new backend keeps the saved claims from reaching the
    // next test.
    ~SignIn() override {
        PlayerData::Instance().SetLinks({});
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }

    // The empty backend must be in place before the two `Initialize` calls, which then load from
    // it and drop what an earlier case had claimed.
    void FreshSave() {
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        PlayerData::Instance().Initialize();
        SkinManager::Instance().Initialize();
    }
    void Open() {
        UIManager::Instance().ShowGameUI("SignInUI");
        Seconds(0.4f);
    }
    /// Taps a node of the view and lets the advertisement and the close run out.
    void TapAndSettle(const std::string& node) {
        Tap(kView + node);
        Seconds(0.6f);
    }
    SignInUI* View() { return static_cast<SignInUI*>(UIManager::Instance().GetUIByName("SignInUI")); }
    bool Shown(const std::string& node) { return Node(node)->activeSelf(); }
    /// "today", "grey" or "plain" for day card `i`.
    std::string DayState(int i) {
        SignInItem* item = View()->AllSignItem.at(static_cast<std::size_t>(i)).Get();
        // Grey is tested before the sprite, so a claimed card counts as grey whichever sprite it
        // has. Background, icon and day label must agree, or the expectation names the day,
        // counted from 1.
        if (item->ImgBG->grey()) {
            EXPECT_TRUE(item->ImgIcon->grey() && item->ImgDay->grey()) << "day " << i + 1;
            return "grey";
        }
        EXPECT_FALSE(item->ImgIcon->grey() || item->ImgDay->grey()) << "day " << i + 1;
        return item->ImgBG->sprite() == View()->SprTrue ? "today" : "plain";
    }
    // Joins the seven states with spaces, so after one claim and a new day the result is "grey
    // today plain plain plain plain plain".
    std::string DayStates() {
        std::string states;
        for (int i = 0; i < 7; ++i) states += (i ? " " : "") + DayState(i);
        return states;
    }
    int Gold() { return PlayerData::Instance().Gold.GetValue(); }

    screentest::SdkDataFolder dataFolder{"signin-test"};
    bool watched = true;
    DateTime today = DateTimeText::Make(2024, 5, 6, 9, 30, 0);
};

TEST_F(SignIn, TheTemplateSitsOnTheMiddleCanvasWithEveryNodeBound) {
    engine::LogCapture log;
    UIManager::Instance().ShowGameUI("SignInUI");
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_NE(engine::GameObject::Find("/UIRoot/MiddleCanvas/SignInUI"), nullptr);
}

TEST_F(SignIn, TheCardsShowTheSixCoinDaysAndTheSkinDay) {
    Open();
    // An assertion rather than an expectation, since the lines below index up to card 6.
    ASSERT_EQ(View()->AllSignItem.size(), 7u);
    const char* labels[] = {"588", "888", "1288", "1588", "2088", "2688"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(View()->AllSignItem[i]->TxtNum->text(), labels[i]);
    EXPECT_EQ(View()->AllSignItem[6]->TxtNum->text(), "限定皮肤·忍者");
    EXPECT_NE(View()->SprTrue, nullptr);
    // `DayState` tells "today" from "plain" by comparing with `SprTrue`, which works only while
    // the two sprites differ.
    EXPECT_NE(View()->SprTrue, View()->SprFalse);
}

TEST_F(SignIn, AFreshRecordHighlightsDayOneAndPaysItPlainOrDoubled) {
    struct Case {
        const char* button;
        int coins;
    };
    // Day one is worth 588 coins, and the multiple button pays 2 * 588 = 1176.
    for (const Case c : {Case{"Content/BtnOne", 588}, Case{"Content/BtnMultip", 1176}}) {
        FreshSave();
        Open();
        EXPECT_EQ(DayStates(), "today plain plain plain plain plain plain") << c.button;
        EXPECT_TRUE(Shown("Content/BtnOne"));
        EXPECT_TRUE(Shown("Content/BtnMultip"));
        EXPECT_FALSE(Shown("Content/BtnClose"));

        TapAndSettle(c.button);
        EXPECT_EQ(Gold(), c.coins) << c.button;
        EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("SignInUI")) << c.button;
        // The index counts from 0, so 1 means that day two is the next to be claimed.
        EXPECT_EQ(PlayerData::Instance().GetSignDayIdx(), 1) << c.button;
    }
}

TEST_F(SignIn, AfterTodaysClaimOnlyTheCloseRemainsUntilTheNextDay) {
    Open();
    TapAndSettle("Content/BtnOne");

    Open();
    EXPECT_EQ(DayStates(), "grey plain plain plain plain plain plain");
    EXPECT_FALSE(Shown("Content/BtnOne"));
    EXPECT_FALSE(Shown("Content/BtnMultip"));
    EXPECT_TRUE(Shown("Content/BtnClose"));
    TapAndSettle("Content/BtnClose");
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("SignInUI"));
    EXPECT_EQ(Gold(), 588);

    // Progress follows the number of claims and not the calendar: three days later the view offers
    // day two, not day four.
    today += std::chrono::days{3};  // days need not follow each other
    Open();
    EXPECT_EQ(DayStates(), "grey today plain plain plain plain plain");
    TapAndSettle("Content/BtnMultip");
    EXPECT_EQ(Gold(), 588 + 2 * 888);
}

TEST_F(SignIn, TheSeventhDayGivesTheSkinInPlaceOfOneMultipleOfItsCoins) {
    struct Case {
        const char* button;
        int coins;
    };
    // The skin replaces one multiple of 8888 coins. The plain button therefore pays 8888 - 8888 =
    // 0, and the doubled one 2 * 8888 - 8888 = 8888.
    for (const Case c : {Case{"Content/BtnOne", 0}, Case{"Content/BtnMultip", 8888}}) {
        FreshSave();
        // Six plain claims bring the gold to 9128, which `before` takes out of the comparison.
        // `today` is not set back for the second case, whose new save holds no earlier claim to
        // compare it with.
        for (int day = 0; day < 6; ++day) {
            Open();
            TapAndSettle("Content/BtnOne");
            today += std::chrono::days{1};
        }
        const int before = Gold();
        Open();
        EXPECT_EQ(DayStates(), "grey grey grey grey grey grey today") << c.button;
        TapAndSettle(c.button);
        EXPECT_EQ(Gold() - before, c.coins) << c.button;
        EXPECT_TRUE(SkinManager::Instance().IsUnlock(Const::SKINID_SIGN)) << c.button;
        EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("RewardUI")) << c.button;
        EXPECT_EQ(RewardUI::SkinID, Const::SKINID_SIGN) << c.button;
        // Closed here so that the second case cannot find the reward view still showing from the
        // first.
        UIManager::Instance().CloseGameUI("RewardUI");

        today += std::chrono::days{1};
        Open();
        EXPECT_EQ(DayStates(), "grey grey grey grey grey grey grey") << c.button;
        EXPECT_TRUE(Shown("Content/BtnClose")) << c.button;
        EXPECT_FALSE(Shown("Content/BtnOne")) << c.button;
        TapAndSettle("Content/BtnClose");
    }
}

TEST_F(SignIn, WhileThePanelShrinksAfterAClaimItsOtherButtonPlaysNoVideo) {
    Open();
    Tap(kView + "Content/BtnOne");
    Seconds(0.1f);  // the close animation runs
    // Calls the handler directly, so the press arrives even if the shrinking panel would no longer
    // take a tap.
    View()->BtnEvnt_BtnMultip();
    Seconds(0.6f);
    EXPECT_EQ(Gold(), 588);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("SignInUI"));
    const auto* hints = static_cast<HintUI*>(UIManager::Instance().GetUIByName("HintUI"));
    // The hint view may never have been created, so a null pointer passes as well as an empty
    // list.
    EXPECT_TRUE(!hints || hints->HintItems().empty()) << "a video was played and its claim refused";
}

TEST_F(SignIn, AnAdvertisementGivenUpClaimsNothingAndKeepsTheView) {
    watched = false;
    Open();
    TapAndSettle("Content/BtnMultip");
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(PlayerData::Instance().GetSignDayIdx(), 0);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("SignInUI"));
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("LoadingAdUI"));
    auto* hints = static_cast<HintUI*>(UIManager::Instance().GetUIByName("HintUI"));
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->HintItems().front()->Txt_info->text(), "广告未观看完成");

    watched = true;
    Seconds(0.5f);  // the button's cooldown
    TapAndSettle("Content/BtnMultip");
    // The full doubled sum for day one shows that the abandoned advertisement did not use up the
    // day.
    EXPECT_EQ(Gold(), 1176);
}

}  // namespace
