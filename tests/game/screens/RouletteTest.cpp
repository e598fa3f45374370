/*
 * Plays the prize wheel from opening to payout and checks the coins, the unlocked items, the
 * resting angle and the saved prize list. Most tests write a prize list into the preferences first
 * and open the view afterwards, because the wheel takes its sectors from that saved list when it
 * is shown. A spin goes through the real button and runs for its full turning time, so payout,
 * list update and redraw are all done when the checks run. The rest covers fresh wheels, the one
 * free spin, locking while turning and saved lists that cannot be read.
 */
#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/core/CommonFunction.h"
#include "game/core/DateTimeText.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/RewardUI.h"
#include "game/screens/RouletteContent.h"
#include "game/screens/RouletteUI.h"
#include "game/ui/UIManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Each;

namespace {

const std::string kView = "/UIRoot/MiddleCanvas/RouletteUI/";
// The prize items of the shipped shop (shop type Other), without the sign-in skin.
const std::uint32_t kPrizeItems[] = {106, 109, 206, 209, 302};

// Uses the game's own serializer, so saved text can be compared with it character for character.
std::string Saved(const std::vector<RouletteItemInfo>& list) { return RouletteContent::ToJson(list); }
RouletteItemInfo Coins(int weight, int num) { return {.Weight = weight, .Type = EAwardType::Coin, .Num = num}; }

class Wheel : public screentest::RewardedViewFixture {
protected:
    // A fixed seed makes the random picks of a fresh wheel the same on every run.
    Wheel() : RewardedViewFixture("wheel-test") { CommonFunction::SetRandomSeed(5); }

    void Open() {
        UIManager::Instance().ShowGameUI("RouletteUI");
        Seconds(0.6f);
    }
    /// A new run of the game: the view closes and is made again from its template on the next
    /// showing.
    void Restart() {
        // Removes the view object but leaves the preferences alone, so the next opening reads what
        // the last one saved.
        UIManager::Instance().DestoryGameUI("RouletteUI");
        Seconds(0.5f);
    }
    RouletteUI* View() { return static_cast<RouletteUI*>(UIManager::Instance().GetUIByName("RouletteUI")); }
    // Needs the view to exist, so call Open first.
    RouletteContent* Content() { return View()->Content(); }
    /// Presses Spin and lets the wheel turn to its stop; the coins it paid.
    int Spin() {
        // Returns the difference in coins, so an item prize or a failed video gives 0. The wait
        // covers the whole turn and the payout.
        const int before = Gold();
        Tap(kView + "Panel/Spin");
        Seconds(10.6f);
        return Gold() - before;
    }
    int Gold() { return PlayerData::Instance().Gold.GetValue(); }
    bool Shown(const std::string& node) { return screentest::ViewNode(kView, node)->activeSelf(); }
};

TEST_F(Wheel, TheTemplateSitsOnTheMiddleCanvasWithEightSectorsAndAFreeFirstSpin) {
    engine::LogCapture log;
    Open();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->IsFree());
    EXPECT_FALSE(Shown("Panel/Spin/Ad"));
    EXPECT_EQ(Content()->AwardList().size(), 8u);
    EXPECT_EQ(Content()->FanItems().size(), 8u);
    // The shipped wheel holds one item the player lacks, in place of its lowest prize.
    int items = 0;
    // The comparison adds 1 for an item and 0 for coins.
    for (const RouletteItemInfo& prize : Content()->AwardList()) items += prize.Type == EAwardType::Skin;
    EXPECT_EQ(items, 1);
    EXPECT_EQ(PlayerData::Instance().ShowRouletteDate.GetValue(), DateTimeText::DayOfMonth(PlayerData::Instance().Now()));
    // The saved list is the shown list, in the saved shape.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Roulette_awardList"), Saved(Content()->AwardList()));
    const auto parsed = nlohmann::json::parse(engine::PlayerPrefs::GetString("Roulette_awardList"));
    EXPECT_TRUE(parsed.at("list").at(0).contains("Weight"));
    EXPECT_TRUE(parsed.at("list").at(0).at("Type").is_number());
}

TEST_F(Wheel, PrizesComeOutByWeightAndAnEmptyWheelIsBuiltAfresh) {
    // The weights are out of order on purpose. They act as a ranking and not as odds: 30 pays
    // first, then 20, then 10.
    engine::PlayerPrefs::SetString("Roulette_awardList", Saved({Coins(10, 100), Coins(30, 300), Coins(20, 200)}));
    Open();
    EXPECT_EQ(Spin(), 300);  // the free spin
    // The won prize leaves the list and the others keep their order.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Roulette_awardList"), Saved({Coins(10, 100), Coins(20, 200)}));
    EXPECT_TRUE(Shown("Panel/Spin/Ad"));
    EXPECT_EQ(Spin(), 200);
    EXPECT_EQ(Spin(), 100);
    // The showing after the last prize is a fresh wheel of the shipped prizes.
    EXPECT_EQ(Content()->AwardList().size(), 8u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Roulette_awardList"), Saved(Content()->AwardList()));
}

TEST_F(Wheel, WithoutDeletingEverySpinPaysTheSamePrizeAndEqualWeightsPayTheEarlierSector) {
    engine::PlayerPrefs::SetString("Roulette_awardList", Saved({Coins(10, 5), Coins(30, 111), Coins(30, 222)}));
    Open();
    // The content exists only once the view is open, so the switch is set here, before the first
    // spin.
    Content()->_config.DeleteAfterSpin = false;
    EXPECT_EQ(Spin(), 111);
    EXPECT_EQ(Spin(), 111);
    EXPECT_EQ(Content()->AwardList().size(), 3u);
}

TEST_F(Wheel, TheWheelStopsInsideTheWonSector) {
    // The heaviest prize is at index 2, so every spin has to end on that sector.
    engine::PlayerPrefs::SetString("Roulette_awardList", Saved({Coins(10, 5), Coins(20, 7), Coins(30, 9), Coins(5, 1)}));
    Open();
    Content()->_config.DeleteAfterSpin = false;
    for (int spin = 0; spin < 3; ++spin) {
        EXPECT_EQ(Spin(), 9);
        // Sector 2 of 4 covers 180 to 270 degrees; the pointer sits at the top.
        float z = std::fmod(Content()->transform()->localEulerAngles().z, 360.0f);
        if (z < 0) z += 360;
        // Turning the wheel by z brings the angle 360 - z under the pointer. A z of 135 gives 225,
        // inside sector 2; a z of -90 is first raised to 270 and gives 90, outside it.
        const float under = std::fmod(360 - z, 360.0f);
        EXPECT_GT(under, 180.5f);
        EXPECT_LT(under, 270.0f);
    }
}

TEST_F(Wheel, CoinsAboveTheThresholdShowTheBigCoin) {
    // 5000 keeps the small coin and 6000 gets the big one, so the limit lies between them and 5000
    // itself is not above it.
    engine::PlayerPrefs::SetString("Roulette_awardList", Saved({Coins(10, 6000), Coins(20, 5000)}));
    Open();
    const auto& sectors = Content()->FanItems();
    ASSERT_GE(sectors.size(), 2u);
    FanShapedItem* big = sectors[0].Get();
    FanShapedItem* small = sectors[1].Get();
    EXPECT_EQ(big->Img_Icon->sprite(), big->_coinSpt_big);
    EXPECT_EQ(small->Img_Icon->sprite(), small->_coinSpt_small);
    EXPECT_NE(big->_coinSpt_big, big->_coinSpt_small);
    EXPECT_EQ(big->Txt_Nums.front()->text(), "6000");
}

TEST_F(Wheel, ItemsOwnedGiveCoinPrizesAndWonItemsAreUnlockedAndShown) {
    // Every item owned: a fresh wheel holds coins only.
    for (std::uint32_t id : kPrizeItems) SkinManager::Instance().SetUnlock(id);
    Open();
    for (const RouletteItemInfo& prize : Content()->AwardList()) EXPECT_EQ(prize.Type, EAwardType::Coin);
    Restart();

    // An item on the wheel that was bought meanwhile is replaced before the wheel shows.
    engine::PlayerPrefs::SetInt("isFirstSpin", 1);
    engine::PlayerPrefs::SetString("Roulette_awardList",
                                   Saved({{.Weight = 50, .Type = EAwardType::Skin, .Num = 106}, Coins(10, 10)}));
    // Wipes the ownership set up above; otherwise no unowned item would be left to take the place
    // of 106.
    engine::PlayerPrefs::SetString("key_skin", "{}");
    SkinManager::Instance().Initialize();
    SkinManager::Instance().SetUnlock(106);
    Open();
    // A copy, since the spin below removes the prize from the list.
    const RouletteItemInfo top = Content()->AwardList().front();
    EXPECT_EQ(top.Type, EAwardType::Skin);
    EXPECT_NE(top.Num, 106);
    EXPECT_FALSE(SkinManager::Instance().IsUnlock(static_cast<std::uint32_t>(top.Num)));

    // The item has weight 50 against 10 for the coins, so it is won first and pays no coins.
    EXPECT_EQ(Spin(), 0);
    EXPECT_TRUE(SkinManager::Instance().IsUnlock(static_cast<std::uint32_t>(top.Num)));
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("RewardUI"));
    EXPECT_EQ(RewardUI::SkinID, static_cast<std::uint32_t>(top.Num));
}

TEST_F(Wheel, AFailedVideoStartsNoSpinAndNothingClosesTheWheelWhileItTurns) {
    engine::PlayerPrefs::SetString("Roulette_awardList", Saved({Coins(10, 100), Coins(30, 300)}));
    Open();
    Tap(kView + "Panel/Spin");  // the free spin
    Seconds(1);
    ASSERT_TRUE(View()->Locking());
    for (const char* button : {"Panel/Back", "Panel/Close"}) {
        Tap(kView + button);
        Seconds(0.6f);
        EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("RouletteUI")) << button;
    }
    // The back key counts as handled, and the wheel goes on turning.
    EXPECT_TRUE(UIManager::Instance().OnBackKey());
    Seconds(9);
    EXPECT_FALSE(View()->Locking());
    EXPECT_EQ(Gold(), 300);

    // Makes the next video end without a reward. The free spin is gone, so this press depends on
    // the video.
    watched = false;
    const float angle = Content()->transform()->localEulerAngles().z;
    EXPECT_EQ(Spin(), 0);
    EXPECT_FALSE(View()->Locking());
    EXPECT_FLOAT_EQ(Content()->transform()->localEulerAngles().z, angle);

    Tap(kView + "Panel/Close");
    Seconds(0.6f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("RouletteUI"));
}

TEST_F(Wheel, TheFreeSpinLastsOnlyForTheRunThatFirstOpenedTheWheel) {
    Open();
    EXPECT_TRUE(View()->IsFree());
    // The default of 1 stands for a missing key, so reading 0 proves that opening alone, without a
    // spin, wrote the mark.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstSpin", 1), 0);
    Restart();
    Open();
    EXPECT_FALSE(View()->IsFree());
    EXPECT_TRUE(Shown("Panel/Spin/Ad"));
}

TEST_F(Wheel, AnUnreadableSavedListIsKeptAsideAndTheWheelStartsFresh) {
    // Three ways to be unreadable: text cut off halfway, a prize type that is not accepted, and
    // valid JSON that is an array instead of an object.
    for (const char* text : {"{\"list\": [", "{\"list\": [{\"Weight\": 3, \"Type\": 7, \"Num\": 1}]}", "[1, 2]"}) {
        Restart();
        // Cleared on each pass, so the copy found below must come from this pass's text.
        engine::PlayerPrefs::DeleteKey("Roulette_awardList.corrupt");
        engine::PlayerPrefs::SetString("Roulette_awardList", text);
        engine::LogCapture log;
        Open();
        EXPECT_TRUE(log.Contains("Roulette_awardList")) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
        EXPECT_EQ(engine::PlayerPrefs::GetString("Roulette_awardList.corrupt"), text);
        EXPECT_EQ(Content()->AwardList().size(), 8u) << text;
        UIManager::Instance().CloseGameUI("RouletteUI");
        Seconds(0.6f);
    }
}

}  // namespace
