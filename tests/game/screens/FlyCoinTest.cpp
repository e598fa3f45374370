/*
 * Sends coins from one node to another and checks how many are drawn, when they land and what is
 * left on screen afterwards. A flight draws at most ten coins whatever the amount, takes idle ones
 * before making new ones and returns them when they have landed. Flights may overlap, and the
 * marker in the view stays visible until the last has ended. A flight ends 1.783 s plus 0.1 s per
 * drawn coin after it starts, and the waits in the tests are chosen around that.
 */
#include "game/ui/ViewTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/screens/FlyCoinUI.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

class CoinFlight : public viewtest::ViewFixture {
protected:
    // Both nodes lie on the middle canvas while the coins fly in a view on the top canvas, so
    // positions are compared in world space.
    CoinFlight() {
        from = Place("From", {-200, -300});
        to = Place("To", {240, 560});
    }
    engine::Transform* Place(const char* name, engine::Vector2 at) {
        engine::GameObject* node =
            engine::GameObject::CreateWith<engine::ui::RectTransform>(name, UIManager::Instance().MiddleCanvas());
        auto* rect = engine::ui::AsRect(node->transform());
        rect->SetSizeDelta({80, 80});
        rect->SetAnchoredPosition(at);
        return node->transform();
    }
    FlyCoinUI* View() { return static_cast<FlyCoinUI*>(UIManager::Instance().GetUIByName("FlyCoinUI")); }
    engine::Transform* Root() { return engine::GameObject::Find("/UIRoot/TopCanvas/FlyCoinUI")->transform(); }
    // This is the view's own child named To, not the target node that the fixture keeps in `to`.
    bool MarkerShown() { return Root()->Find("To")->gameObject()->activeSelf(); }
    /// Coins on screen now.
    std::vector<engine::Transform*> Flying() {
        std::vector<engine::Transform*> coins;
        for (int i = 0; i < Root()->childCount(); ++i) {
            engine::Transform* child = Root()->GetChild(i);
            // What remains among the view's children are the coins, and the idle ones are left out
            // because they are inactive.
            if (child->gameObject()->name() != "To" && child->gameObject()->name() != "Content" &&
                child->gameObject()->activeSelf())
                coins.push_back(child);
        }
        return coins;
    }
    void Fly(int count, engine::Transform* target) {
        FlyCoinUI::ShowFlyOneCoin(from, target, FlyCoinUI::SprCoin(), count);
    }

    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
};

TEST_F(CoinFlight, AFewCoinsStandForTheAmountAndLandOnTheTargetToBeReused) {
    // Small amounts are drawn one for one, 10 to 99 as five coins and 100 or more as ten. Both
    // ends of the middle step are listed, and 0 draws nothing.
    const std::pair<int, int> cases[] = {{1, 1}, {4, 4}, {10, 5}, {99, 5}, {100, 10}, {5000, 10}, {0, 0}};
    for (auto [count, drawn] : cases) {
        Fly(count, to);
        Seconds(1.1f);  // every coin has left, none has landed
        EXPECT_EQ(static_cast<int>(Flying().size()), drawn) << count;
        // Each drawn coin adds 0.1 s, so 99 takes 0.5 s like 10 does.
        EXPECT_NEAR(FlyCoinUI::GetAnimationTimeForCount(count), 0.1f * static_cast<float>(drawn), 1e-6f) << count;
        Seconds(2.0f);
        EXPECT_TRUE(Flying().empty()) << count;
        EXPECT_EQ(View()->IdleCoinCount(), View()->CreatedCoinCount()) << count;
    }
    // Each flight is over before the next begins, so the largest, with ten coins, sets the total.
    EXPECT_EQ(View()->CreatedCoinCount(), 10) << "idle coins are taken before new ones are made";

    // A coin arrives on the target 1.783 s after it left, then shrinks away there.
    Fly(1, to);
    // Just after the arrival and before the coin has finished shrinking, so it is still active and
    // can be measured.
    Seconds(1.95f);
    const std::vector<engine::Transform*> coins = Flying();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_LT(glm::distance(coins[0]->position(), to->position()), 0.5f);
    EXPECT_LT(coins[0]->localScale().x, 1.0f) << "shrinking away";
}

TEST_F(CoinFlight, FlightsShareTheMarkerUntilTheLastEnds) {
    Fly(10, to);
    EXPECT_TRUE(MarkerShown());
    Seconds(1.0f);
    Fly(1, to);
    EXPECT_EQ(View()->FlyCount(), 2);
    // Now at 2.4 s: the first flight is over but the second, started at 1.0 s, runs until 2.883 s
    // and must keep the marker on.
    Seconds(1.4f);  // the first (5 coins) ended after 2.283 s
    EXPECT_EQ(View()->FlyCount(), 1);
    EXPECT_TRUE(MarkerShown());
    Seconds(0.6f);  // the second after 1.0 + 1.883 s
    EXPECT_EQ(View()->FlyCount(), 0);
    EXPECT_FALSE(MarkerShown());
}

// The call still brings up the view, but no flight is counted and no coin is created.
TEST_F(CoinFlight, WithoutATargetNothingFlies) {
    Fly(10, nullptr);
    EXPECT_EQ(View()->FlyCount(), 0);
    EXPECT_FALSE(MarkerShown());
    Seconds(0.5f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(View()->CreatedCoinCount(), 0);
}

TEST_F(CoinFlight, TheWaitAfterAFlightFollowsTheImagesOfTheTemplate) {
    // Shown first so that AllCoin holds the images of the template.
    UIManager::Instance().ShowGameUI("FlyCoinUI");
    const int images = static_cast<int>(FlyCoinUI::AllCoin.size());
    EXPECT_EQ(images, 10);
    // For ten images this gives 0.1 x 10 + 1.3 = 2.3 s.
    EXPECT_NEAR(FlyCoinUI::AllFlyTime(), 0.1f * static_cast<float>(images) + 1.3f, 1e-5f);
    // Long enough for a ten-coin flight to land before the settlement moves on.
    EXPECT_GE(FlyCoinUI::AllFlyTime(), FlyCoinUI::GetAnimationTimeForCount(10) + FlyCoinUI::_FlyAtt.LandingTime());
    EXPECT_FALSE(Root()->Find("Content")->gameObject()->activeSelf());
}

}  // namespace
