#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/ads/GameADManager.h"
#include "game/config/ConfigManger.h"
#include "game/core/CommonFunction.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/GiftOpenUI.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace {

const std::string kView = "/UIRoot/MiddleCanvas/GiftOpenUI/";

/// A node of the view, shown or hidden.
engine::GameObject* Node(const std::string& path) { return screentest::ViewNode(kView, path); }

class Gift : public screentest::RewardedViewFixture {
protected:
    Gift() : RewardedViewFixture("gift-test") { item = Config::ConfigManger::Instance().GetData<Config::ShopData>(106); }
    ~Gift() override {
        GameOverUI::isFull = false;
        GameOverUI::nextUnlock = nullptr;
    }

    /// Opens the gift view the way the settlement does when its bar has filled.
    void OpenFromTheSettlement() {
        // OpenGiftUI takes no arguments, so the item and the full bar have to be in the statics
        // before the call.
        GameOverUI::nextUnlock = item;
        GameOverUI::isFull = true;
        GameOverUI::OpenGiftUI();
        Seconds(0.4f);
    }
    bool Showing() { return UIManager::Instance().IsTheUIShowing("GiftOpenUI"); }

    const Config::ShopData* item = nullptr;
};

TEST_F(Gift, TheTemplateSitsOnTheMiddleCanvasWithEveryNodeBound) {
    // Capturing starts before the view is shown, so messages logged while its nodes are bound are
    // counted too.
    engine::LogCapture log;
    UIManager::Instance().ShowGameUI("GiftOpenUI", {item});
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_NE(engine::GameObject::Find("/UIRoot/MiddleCanvas/GiftOpenUI"), nullptr);
}

TEST_F(Gift, ShowsTheItemOnOfferAtItsNativeSize) {
    ASSERT_NE(item, nullptr);
    OpenFromTheSettlement();
    ASSERT_TRUE(Showing());
    EXPECT_FALSE(GameOverUI::isFull);
    auto* icon = Node("Content/Box/GiftIcon")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(icon->sprite(), CommonFunction::GetSprite(item->Icon));
    EXPECT_EQ(engine::ui::AsRect(icon->transform())->sizeDelta(), engine::Vector2(128, 128));
    EXPECT_EQ(Node("Content")->transform()->localScale(), engine::Vector3(1));
}

TEST_F(Gift, TheItemIsTheirsOnlyAfterTheAdvertisementAndTheSettlementCarriesOnEitherWay) {
    struct Case {
        const char* button;
        bool watched;
        bool unlocked;
        bool stillShowing;
    };
    // The rows share one skin store that is not reset between rounds, so the row that unlocks the
    // item comes last; placed earlier, it would leave the item unlocked for the rows that expect
    // it locked.
    for (const Case c : {Case{"Content/BtnClose", true, false, false}, Case{"Content/BtnBuy", false, false, true},
                         Case{"Content/BtnBuy", true, true, false}}) {
        OpenFromTheSettlement();
        watched = c.watched;
        // Raised, the flag shows whether the settlement was handed back the turn.
        GameOverUI::isFull = true;
        Tap(kView + c.button);
        Seconds(0.6f);
        EXPECT_EQ(SkinManager::Instance().IsUnlock(item->ID), c.unlocked) << c.button;
        EXPECT_EQ(GameOverUI::isFull, c.stillShowing) << c.button;
        EXPECT_EQ(Showing(), c.stillShowing) << c.button;
        // After the failed advertisement the view is still open; closing it here lets the next
        // round start from a closed view.
        UIManager::Instance().CloseGameUI("GiftOpenUI");
        GameOverUI::isFull = false;
        Seconds(0.6f);
    }
}

TEST_F(Gift, WithoutAnItemTheViewClosesAtOnce) {
    UIManager::Instance().ShowGameUI("GiftOpenUI");
    Seconds(0.4f);
    EXPECT_FALSE(Showing());
    OpenFromTheSettlement();  // and opens normally next time
    EXPECT_TRUE(Showing());
}

}  // namespace
