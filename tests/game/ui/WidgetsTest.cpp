/*
 * Checks the paging scroller and the counting label by running frames and comparing what they show
 * and report. `Pager` collects three callbacks as strings in one list, so a test can check their
 * order as well as their arguments. `CountUp` reads its results from the label's text. Timed
 * checks sit a little before or after the moment a movement should end, which leaves room for
 * whole frames.
 */
#include "ViewTestFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/ui/PageView_Horizontal.h"
#include "game/ui/TweenNumber.h"
#include "game/ui/UIManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using namespace engine::ui;

namespace {

class Pager : public viewtest::ViewFixture {
protected:
    /// Five 600-wide pages in a 600 × 400 viewport in the middle of the screen.
    Pager() {
        auto* node = engine::GameObject::CreateWith<RectTransform>("Pages", UIManager::Instance().MiddleCanvas());
        AsRect(node->transform())->SetSizeDelta({600, 400});
        node->AddComponent<Image>();
        scroll = node->AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->movementType = MovementType::Clamped;
        auto* content = engine::GameObject::CreateWith<RectTransform>("Content", node->transform());
        RectTransform* contentRect = AsRect(content->transform());
        contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
        contentRect->SetPivot({0, 0.5f});
        scroll->content = contentRect;
        pager = node->AddComponent<PageView_Horizontal>();
        // The callbacks are attached after this, so `events` starts empty whatever the setup
        // raises.
        pager->InitStart(contentRect, 5);
        pager->OnPageChanged = [this](int page) { events.push_back("page:" + std::to_string(page)); };
        pager->OnMoveEnd = [this](int page) { events.push_back("end:" + std::to_string(page)); };
        pager->OnMoveStart = [this] { events.push_back("start"); };
    }

    void Drag(float dx) {
        const engine::Vector2 from{360, 640};
        engine::Input::SetPointer(0, true, from);
        Frames(1);
        // Six equal moves, one a frame: -240 goes left by 40 a frame, from x 360 to 120. The
        // release repeats the last position, so it adds no movement.
        for (int step = 1; step <= 6; ++step) {
            engine::Input::SetPointer(0, true, from + engine::Vector2{dx * static_cast<float>(step) / 6, 0});
            Frames(1);
        }
        engine::Input::SetPointer(0, false, from + engine::Vector2{dx, 0});
        Frames(1);
    }

    ScrollRect* scroll = nullptr;
    PageView_Horizontal* pager = nullptr;
    std::vector<std::string> events;
};

TEST_F(Pager, PagesAreEvenlySpacedAndASnapTakesAQuarterSecond) {
    EXPECT_THAT(pager->posList, ElementsAre(0.0f, 0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(pager->GetMaxIdx(), 4);
    pager->SetPageTo(2, false);
    EXPECT_TRUE(pager->IsMoving());
    // Still short of the 0.25 s snap, so no end event yet; the next 0.1 s brings the time to 0.3
    // s.
    Seconds(0.2f);
    EXPECT_THAT(events, ElementsAre("page:2", "start"));
    Seconds(0.1f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_THAT(events, ElementsAre("page:2", "start", "end:2"));
    EXPECT_FALSE(pager->IsMoving());

    events.clear();
    // With true the page is reached within one frame, yet the same three kinds of event come in
    // the same order.
    pager->SetPageTo(4, true);
    Frames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_THAT(events, ElementsAre("page:4", "start", "end:4"));
}

TEST_F(Pager, PagesOutOfRangeAreIgnored) {
    for (int index : {-1, 5, 9}) pager->SetPageTo(index, true);
    Frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(pager->GetCurPageIndex(), 0);
}

TEST_F(Pager, AFlickMovesAtMostOnePage) {
    pager->sensitivity = 20;  // a short drag would carry to the last page
    Drag(-240);
    Seconds(0.3f);
    EXPECT_EQ(pager->GetCurPageIndex(), 1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_EQ(events.back(), "end:1");
}

TEST_F(Pager, AShortDragSnapsBackToItsPage) {
    pager->SetPageTo(2, true);
    Frames(1);
    // Drops the events of the jump to page 2. The 60-pixel drag is a tenth of a page, so the page
    // stays the same and no "page:" event is expected.
    events.clear();
    Drag(-60);
    Seconds(0.3f);
    EXPECT_EQ(pager->GetCurPageIndex(), 2);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_THAT(events, ElementsAre("start", "end:2"));
}

// Spacing by 1 / (count - 1) would divide by zero for one page, so a lone 0 is expected.
TEST(PagerLayout, ASinglePageSitsAtZero) {
    engine::Application app;
    auto* node = engine::GameObject::CreateWith<RectTransform>("Pages");
    AsRect(node->transform())->SetSizeDelta({600, 400});
    node->AddComponent<ScrollRect>();
    auto* pager = node->AddComponent<PageView_Horizontal>();
    pager->InitStart(AsRect(engine::GameObject::CreateWith<RectTransform>("Content", node->transform())->transform()), 1);
    EXPECT_THAT(pager->posList, ElementsAre(0.0f));
}

class CountUp : public viewtest::ViewFixture {
protected:
    CountUp() {
        auto* node = engine::GameObject::CreateWith<RectTransform>("Number", UIManager::Instance().MiddleCanvas());
        label = node->AddComponent<Text>();
        label->SetText("0");
        number = node->AddComponent<TweenNumber>();
    }
    Text* label = nullptr;
    TweenNumber* number = nullptr;
};

TEST_F(CountUp, TheSameTargetTwiceStartsOneCount) {
    number->TweenTo(100, 1, 0);
    Seconds(0.5f);
    const int halfWay = std::stoi(label->text());
    EXPECT_NEAR(halfWay, 50, 3);
    number->TweenTo(100, 1, 0);  // a restart would now take a whole second more
    // By the end of this wait 1.05 s have passed since the first call, past its 1 s; a restarted
    // count would be only 0.55 s in.
    Seconds(0.55f);
    EXPECT_EQ(label->text(), "100");
}

TEST_F(CountUp, CountsFromTheLabelOrFromAGivenNumberAfterItsDelay) {
    label->SetText("金币");  // not a number: counts from 0
    number->TweenTo(40, 0.4f, 0.2f);
    // 0.1 s is inside the 0.2 s delay, so the text is untouched. At 0.65 s the delay and the 0.4 s
    // count, 0.6 s together, are over.
    Seconds(0.1f);
    EXPECT_EQ(label->text(), "金币");
    Seconds(0.55f);
    EXPECT_EQ(label->text(), "40");

    number->TweenTo(10, 40, 0.5f, 0);  // same target, but a start is given: always counts
    // The start number shows at once, before a frame runs.
    EXPECT_EQ(label->text(), "10");
    Seconds(0.6f);
    EXPECT_EQ(label->text(), "40");
}

}  // namespace
