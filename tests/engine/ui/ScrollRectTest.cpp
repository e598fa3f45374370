/*
 * Drives a ScrollRect with a simulated finger, one frame for each pointer sample, and reads the
 * outcome from the content's anchored position. The 900 wide content in a 300 wide viewport can
 * travel 600 units, so its x runs from 0 at the left end to -600 at the right. The tests that
 * leave movementType alone rely on its elastic default, and those about exact positions turn
 * inertia off first.
 */
#include "UiFixture.h"

namespace uitest {
namespace {

/// A 300 × 300 masked viewport at the canvas centre with 900 × 300 content whose left edge
/// starts at the viewport's left edge; horizontal scrolling only.
struct ScrollRectTest : UiFixture {
    // Members are initialised in this order, and the content needs the view as its parent.
    RectTransform* view = Node("View", {0, 0}, {300, 300});
    RectTransform* content = Node("Content", view, {0, 0}, {900, 300});
    ScrollRect* scroll = nullptr;

    ScrollRectTest() {
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        // With anchor and pivot both on the left edge, an x of 0 means the two left edges meet.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }

    // Leaves the pointer down at the end, so a test that needs the drag finished has to call
    // Release itself.
    void Drag(Vector2 from, Vector2 to) {
        Press(Screen(from));
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) MoveTo(Screen(from + (to - from) * (static_cast<float>(i) / steps)));
    }
    float ContentX() const { return content->anchoredPosition().x; }
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger) {
    scroll->inertia = false;
    Drag({100, 0}, {-50, 10});
    // Six steps of 25 units add up to 150; the whole travel counts, with nothing lost at the start
    // of the drag. That is 150 / 600 = 0.25 of the range.
    EXPECT_NEAR(ContentX(), -150, 1e-3f);
    EXPECT_EQ(content->anchoredPosition().y, 0);  // vertical is off
    EXPECT_TRUE(scroll->isDragging());
    Release(Screen({-50, 10}));
    app.Advance(10);
    EXPECT_NEAR(ContentX(), -150, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdges) {
    scroll->movementType = MovementType::Clamped;
    scroll->inertia = false;
    Drag({0, 0}, {120, 0});  // pulling the left edge into view
    EXPECT_EQ(ContentX(), 0);
    Drag({0, 0}, {-700, 0});  // past the right edge
    EXPECT_NEAR(ContentX(), -600, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastItsEdgeAndSpringsBack) {
    scroll->inertia = false;
    Drag({0, 0}, {120, 0});
    const float stretched = ContentX();
    EXPECT_GT(stretched, 10);
    EXPECT_LT(stretched, 120);  // it resists
    Release(Screen({120, 0}));
    app.AdvanceSeconds(0.05f);
    EXPECT_LT(ContentX(), stretched);
    app.AdvanceSeconds(1);
    EXPECT_NEAR(ContentX(), 0, 0.5f);
    // An exact zero shows that the spring comes to rest instead of creeping on.
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsToAStop) {
    Drag({100, 0}, {-50, 0});
    Release(Screen({-50, 0}));
    const float released = ContentX();
    EXPECT_LT(scroll->velocity().x, 0);
    app.Advance(5);
    EXPECT_LT(ContentX(), released);
    app.AdvanceSeconds(6);
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
    const float rest = ContentX();
    // The half unit of slack allows for the spring's last approach to the edge.
    EXPECT_GE(rest, -600.5f);  // ends inside the content's range
    app.Advance(5);
    EXPECT_EQ(ContentX(), rest);
}

TEST_F(ScrollRectTest, TheNormalizedPositionRoundTripsAndIsReported) {
    std::vector<Vector2> reported;
    scroll->onValueChanged.Add(this, [&reported](Vector2 p) { reported.push_back(p); });
    app.Advance(1);
    for (const float value : {0.0f, 0.25f, 0.5f, 1.0f, 0.75f}) {
        SCOPED_TRACE(value);
        scroll->SetHorizontalNormalizedPosition(value);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), value, 1e-4f);
        EXPECT_NEAR(ContentX(), -600 * value, 1e-2f);
    }
    // Drops whatever the setters reported, so that the next frame has to report the final value
    // once.
    reported.clear();
    app.Advance(1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].x, 0.75f, 1e-4f);
    app.Advance(1);
    EXPECT_EQ(reported.size(), 1u);  // nothing moved
}

}  // namespace
}  // namespace uitest
