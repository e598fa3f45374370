#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/ads/GameADManager.h"
#include "game/config/Const.h"
#include "game/core/CommonFunction.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/BoxUI.h"
#include "game/screens/HintUI.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kView = "/UIRoot/MiddleCanvas/BoxUI/";

/// A node of the view, shown or hidden.
engine::GameObject* Node(const std::string& path) { return screentest::ViewNode(kView, path); }
// The prize items of the shipped shop (shop type Other), without the sign-in skin.
const std::uint32_t kPrizeItems[] = {106, 109, 206, 209, 302};

class Boxes : public screentest::RewardedViewFixture {
protected:
    Boxes() : RewardedViewFixture("box-test") { CommonFunction::SetRandomSeed(7); }

    void Open() {
        UIManager::Instance().ShowGameUI("BoxUI");
        Seconds(0.4f);
    }
    void Close() {
        UIManager::Instance().CloseGameUI("BoxUI");
        Seconds(0.4f);
    }
    // The cast is unchecked and the callers dereference the result at once, so the view must have
    // been opened first.
    BoxUI* View() { return static_cast<BoxUI*>(UIManager::Instance().GetUIByName("BoxUI")); }
    bool Shown(const std::string& node) { return Node(node)->activeSelf(); }
    // Joins the names of the visible buttons in a fixed order, or gives an empty text when none is
    // visible. One comparison thus proves both what is shown and what is hidden.
    std::string Offers() {
        std::string shown;
        for (const char* button : {"BtnOne", "BtnThree", "BtnClose", "BtnCloseEnd"})
            if (Shown(std::string("Content/Btn/") + button)) shown += std::string(shown.empty() ? "" : " ") + button;
        return shown;
    }
    // The first closed box in the order of the view's list, or null when all are open. Once that
    // box is opened, the next call returns a different one, so keep the pointer if the box is
    // needed after the tap.
    BoxItem* ClosedBox() {
        for (const auto& box : View()->boxitem)
            if (!box->isopend) return box.Get();
        return nullptr;
    }
    /// Taps the first closed box on screen.
    void TapClosedBox() {
        BoxItem* box = ClosedBox();
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(box, nullptr);
        Tap(box->transform()->Path());
        Seconds(0.1f);
    }
    void TapAndSettle(const std::string& node) {
        Tap(kView + node);
        Seconds(0.6f);
    }
    int Gold() { return PlayerData::Instance().Gold.GetValue(); }
    // Takes the front item as the latest hint. The text is empty when there is no hint view or it
    // has no items.
    std::string LastHint() {
        auto* hints = static_cast<HintUI*>(UIManager::Instance().GetUIByName("HintUI"));
        return hints && !hints->HintItems().empty() ? hints->HintItems().front()->Txt_info->text() : "";
    }
};

TEST_F(Boxes, TheTemplateSitsOnTheMiddleCanvasWithEveryNodeBound) {
    // Must exist before the view is shown, as a node that fails to bind would be reported while
    // loading.
    engine::LogCapture log;
    UIManager::Instance().ShowGameUI("BoxUI");
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_NE(engine::GameObject::Find("/UIRoot/MiddleCanvas/BoxUI"), nullptr);
}

// Thirty openings give the seeded draws room to produce all three key counts and all six orders of
// three buttons (3 x 2 x 1).
TEST_F(Boxes, NineClosedBoxesOneToThreeKeysAndTheOffersShuffledOverTheirPlaces) {
    std::set<int> keys;
    std::set<std::string> orders;
    for (int opening = 0; opening < 30; ++opening) {
        Open();
        ASSERT_EQ(View()->boxitem.size(), 9u);
        for (const auto& box : View()->boxitem) {
            EXPECT_FALSE(box->isopend);
            EXPECT_TRUE(box->ObjRedPackage->activeSelf());
            EXPECT_FALSE(box->ObjAward->activeSelf());
            EXPECT_NE(std::find(Const::Box_Award_Nomal.begin(), Const::Box_Award_Nomal.end(), box->Num),
                      Const::Box_Award_Nomal.end());
        }
        keys.insert(BoxUI::OpenTimes());
        EXPECT_EQ(Node("Content/BG/TextTimes/TextOpenTimes")->GetComponent<engine::ui::Text>()->text(),
                  "钥匙 ×" + std::to_string(BoxUI::OpenTimes()));
        // The offers stay hidden while free keys remain.
        EXPECT_EQ(Offers(), "");

        // Describes one arrangement by the x of each button in a fixed sequence. With places at
        // -200, 0 and 200, for example, "0 -200 200 " means BtnOne is in the middle.
        std::string order;
        std::set<float> xs;
        for (const char* button : {"BtnOne", "BtnThree", "BtnClose"}) {
            const float x = engine::ui::AsRect(Node(std::string("Content/Btn/") + button)->transform())->anchoredPosition().x;
            xs.insert(x);
            order += std::to_string(static_cast<int>(x)) + " ";
        }
        std::set<float> places;
        for (const char* place : {"Pos1", "Pos2", "Pos3"})
            places.insert(engine::ui::AsRect(Node(std::string("Content/Btn/") + place)->transform())->anchoredPosition().x);
        EXPECT_EQ(places.size(), 3u);
        // Equal sets with three distinct places mean that each button has a place to itself; two
        // buttons on one place would leave only two values in xs.
        EXPECT_EQ(xs, places);
        orders.insert(order);
        Close();
    }
    EXPECT_EQ(keys, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(orders.size(), 6u);
}

// Taking either offer uses up the single chance: after its keys are spent the offers do not
// return, and only BtnCloseEnd is shown.
TEST_F(Boxes, FreeKeysThenOneOfferThenOnlyTheFinalClose) {
    struct Case {
        const char* offer;
        int keys;
    };
    for (const Case c : {Case{"BtnOne", 1}, Case{"BtnThree", 3}}) {
        Open();
        const int free = BoxUI::OpenTimes();
        // The counter is not reset between the two cases, so later checks are relative to this
        // value. At most 3 + 1 + 3 + 3 = 10 boxes are opened in all, well short of the 50 that
        // would bring a best award in place of coins.
        const int counted = PlayerData::Instance().OpenBoxCount.GetValue();
        int expected = Gold();
        for (int i = 0; i < free; ++i) {
            // Read before the tap, because afterwards ClosedBox returns the next box.
            expected += ClosedBox()->Num;
            TapClosedBox();
        }
        EXPECT_EQ(Gold(), expected) << c.offer;
        EXPECT_EQ(BoxUI::OpenTimes(), 0) << c.offer;
        EXPECT_EQ(Offers(), "BtnOne BtnThree BtnClose") << c.offer;

        TapClosedBox();  // no key: nothing opens
        EXPECT_EQ(LastHint(), "可打开次数不足") << c.offer;
        EXPECT_EQ(Gold(), expected) << c.offer;
        // Only boxes that really opened are counted; the refused tap leaves the counter alone.
        EXPECT_EQ(PlayerData::Instance().OpenBoxCount.GetValue(), counted + free) << c.offer;

        TapAndSettle(std::string("Content/Btn/") + c.offer);
        EXPECT_EQ(BoxUI::OpenTimes(), c.keys) << c.offer;
        EXPECT_EQ(Offers(), "") << c.offer;
        for (int i = 0; i < c.keys; ++i) {
            expected += ClosedBox()->Num;
            TapClosedBox();
        }
        EXPECT_EQ(Gold(), expected) << c.offer;
        EXPECT_EQ(Offers(), "BtnCloseEnd") << c.offer;
        TapAndSettle("Content/Btn/BtnCloseEnd");
        EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("BoxUI")) << c.offer;
    }
}

TEST_F(Boxes, AnAdvertisementGivenUpAddsNoKeyAndLeavesTheOffer) {
    Open();
    while (BoxUI::OpenTimes() > 0) TapClosedBox();
    // From here on the advertisement ends without a reward, so the tap on BtnThree must change
    // neither the keys nor the buttons.
    watched = false;
    TapAndSettle("Content/Btn/BtnThree");
    EXPECT_EQ(BoxUI::OpenTimes(), 0);
    EXPECT_EQ(Offers(), "BtnOne BtnThree BtnClose");
    TapAndSettle("Content/Btn/BtnClose");
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("BoxUI"));
}

class BestAward : public Boxes {
protected:
    /// Opens `boxes` boxes over as many openings as it takes; the coins each paid, in order.
    std::vector<int> OpenBoxes(int boxes) {
        // Spends only free keys and takes no offers, reopening the view whenever they run out. It
        // closes the view at the end, so a caller who wants to look at it has to open it again.
        std::vector<int> paid;
        while (static_cast<int>(paid.size()) < boxes) {
            Open();
            while (BoxUI::OpenTimes() > 0 && static_cast<int>(paid.size()) < boxes) {
                const int before = Gold();
                const int inside = ClosedBox()->Num;
                TapClosedBox();
                paid.push_back(Gold() - before);
                // A payout that differs from the coins shown inside marks a best award. The size
                // is taken after the push, so the position counts from 1.
                if (paid.back() != inside) lastBest = paid.size();
            }
            Close();
        }
        return paid;
    }
    // Position of the latest best award among the boxes of one OpenBoxes call, or 0 if there has
    // been none.
    std::size_t lastBest = 0;
};

// Starts from a count of 0, so 49 boxes must pay plain coin amounts and the next one the item,
// however many openings that takes.
TEST_F(BestAward, TheFiftiethBoxOverSeveralOpeningsHoldsAnItemTheFortyNineBeforePayCoins) {
    const std::vector<int> paid = OpenBoxes(49);
    EXPECT_EQ(lastBest, 0u);
    EXPECT_EQ(PlayerData::Instance().OpenBoxCount.GetValue(), 49);
    for (int coins : paid) EXPECT_NE(std::find(Const::Box_Award_Nomal.begin(), Const::Box_Award_Nomal.end(), coins), Const::Box_Award_Nomal.end());

    Open();
    // Kept from before the tap, because the view picks another prize as soon as this one is won.
    const Config::ShopData* prize = View()->bestSkinData;
    ASSERT_NE(prize, nullptr);
    EXPECT_NE(std::find(std::begin(kPrizeItems), std::end(kPrizeItems), prize->ID), std::end(kPrizeItems));
    EXPECT_EQ(View()->BestAwardNeedCount, 50);
    BoxItem* box = ClosedBox();
    const int before = Gold();
    TapClosedBox();
    // An item is paid instead of coins, so the gold stays the same and the box shows a picture
    // without an amount.
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(SkinManager::Instance().IsUnlock(prize->ID));
    EXPECT_TRUE(box->isopend);
    EXPECT_EQ(box->TextAward->text(), "");
    EXPECT_EQ(box->ImgAward->sprite(), CommonFunction::GetSprite(prize->Icon));
    EXPECT_EQ(PlayerData::Instance().OpenBoxCount.GetValue(), 0);
    EXPECT_EQ(PlayerData::Instance().BoxBestCount.GetValue(), 1);
    // The preview moves on to an item still to be won, at the next count.
    EXPECT_NE(View()->bestSkinData, prize);
    // One best award has now been given, which raises the need from 50 to 150.
    EXPECT_EQ(View()->BestAwardNeedCount, 150);
}

TEST_F(BestAward, TheCountNeededGrowsFromFiftyToOneHundredFiftyThenStaysAtTwoHundred) {
    struct Case {
        int given;
        int needed;
    };
    // The need follows the number of best awards given so far. From the third award on it stays at
    // 200, and a negative number is treated like 0.
    for (const Case c : {Case{0, 50}, Case{1, 150}, Case{2, 200}, Case{6, 200}, Case{-3, 50}}) {
        PlayerData::Instance().BoxBestCount.SetValue(c.given);
        Open();
        EXPECT_EQ(View()->BestAwardNeedCount, c.needed) << c.given;
        Close();
    }
    PlayerData::Instance().BoxBestCount.SetValue(1);
    // With 150 needed, the first box brings the count to 149 and pays coins. The second reaches
    // 150 and pays an item, thus 0 coins, and the third starts the new count at 1.
    PlayerData::Instance().OpenBoxCount.SetValue(148);
    const std::vector<int> paid = OpenBoxes(3);
    EXPECT_EQ(lastBest, 2u);
    EXPECT_EQ(paid[1], 0);
    EXPECT_EQ(PlayerData::Instance().OpenBoxCount.GetValue(), 1);
    EXPECT_EQ(PlayerData::Instance().BoxBestCount.GetValue(), 2);
}

TEST_F(BestAward, WithEveryPrizeItemOwnedTheBestAwardIsTheBigCoinSum) {
    for (std::uint32_t id : kPrizeItems) SkinManager::Instance().SetUnlock(id);
    // The next box is the fiftieth, the one that pays the best award.
    PlayerData::Instance().OpenBoxCount.SetValue(49);
    Open();
    // Null tells the view that no item is left to win, so the preview shows the big coin picture
    // at twice its size.
    EXPECT_EQ(View()->bestSkinData, nullptr);
    auto* best = Node("Content/Best/ImgBest")->GetComponent<engine::ui::Image>();
    auto* big = Node("Content/SpriteBig")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(best->sprite(), big->sprite());
    EXPECT_EQ(best->transform()->localScale(), engine::Vector3(2));

    BoxItem* box = ClosedBox();
    const int before = Gold();
    TapClosedBox();
    // Compares the difference, since the gold is not reset by the test.
    EXPECT_EQ(Gold() - before, Const::Box_AwardBest);
    EXPECT_EQ(box->TextAward->text(), "1288");
    EXPECT_EQ(box->ImgAward->sprite(), big->sprite());
    EXPECT_EQ(box->ImgAward->transform()->localScale(), engine::Vector3(2));
    EXPECT_EQ(PlayerData::Instance().OpenBoxCount.GetValue(), 0);
    EXPECT_EQ(PlayerData::Instance().BoxBestCount.GetValue(), 1);
}

}  // namespace
