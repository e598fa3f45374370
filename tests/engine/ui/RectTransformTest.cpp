/*
 * Places nodes under a parent of known size and compares the resulting world rectangles with
 * values worked out by hand. The tests go through the whole chain from anchors, pivot, size and
 * offsets to world corners, then change one link, such as the parent's size, the local position or
 * the parent itself, and check which of the others follow. All but the last keep the fixture's
 * screen, where one canvas unit is one pixel. The last resizes the window between frames and reads
 * the drawn quad.
 */
#include "UiFixture.h"

#include <array>
#include <cmath>

namespace uitest {
namespace {

using RectTransformTest = UiFixture;

/// World rectangle (bottom left and size) of a node, relative to the canvas centre.
Rect WorldRect(const RectTransform& rect) {
    // Corner 0 is the bottom left and corner 2 the top right, so their difference is the size. The
    // 360 and 640 are half of the fixture's screen, which makes the result valid only at canvas
    // scale 1.
    std::array<Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    return {corners[0].x - 360, corners[0].y - 640, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct AnchorCase {
    const char* name;
    // Anchors and pivot are fractions of the parent and of the node itself. The size delta is
    // added to the span between the anchors, so with equal anchors it is the size.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect expected;  // in the 400 × 200 parent, relative to its centre
};

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectangleInItsParent) {
    // Top right corner: the anchor lies at (200, 100) from the parent's centre and the offset
    // (-10, -20) puts the pivot at (190, 80). An 80 × 40 rectangle hanging from its own top right
    // corner then starts at (110, 40). Stretched with an inset: 400 - 20 by 200 - 10 gives 380 ×
    // 190.
    const AnchorCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -20}, {110, 40, 80, 40}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {5, 5}, {-195, -95, 50, 50}},
        {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95, 380, 190}},
        {"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, 30}, {-200, 0, 400, 60}},
        {"top left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 100}, {0, 0}, {0, -100, 100, 100}},
    };
    RectTransform* parent = Node("Parent", {0, 0}, {400, 200});
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* child = Node(c.name, parent);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        ExpectRect(WorldRect(*child), c.expected);
        EXPECT_EQ(child->anchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, OffsetsSetTheEdgesOfAStretchedRectangle) {
    RectTransform* parent = Node("Parent", {0, 0}, {400, 200});
    RectTransform* child = Node("Child", parent);
    child->SetAnchors({0, 0}, {1, 1});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    // The left edge is -200 + 10 = -190 and the right 200 - 30 = 170, hence a width of 360;
    // vertically -80 to 60 gives 140.
    ExpectRect(WorldRect(*child), {-190, -80, 360, 140});
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-30, -40}));
}

TEST_F(RectTransformTest, ResizingAParentMovesAnchoredDescendantsAtOnce) {
    RectTransform* panel = Node("Panel", {0, 0}, {400, 200});
    RectTransform* bar = Node("Bar", panel);
    bar->SetAnchors({0, 1}, {1, 1});  // a strip along the top edge
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-20, 40});
    bar->SetAnchoredPosition({0, -10});
    RectTransform* close = Node("Close", bar);
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta({30, 30});
    close->SetAnchoredPosition({-5, -5});

    panel->SetSizeDelta({600, 300});

    // Read at once, without a frame: the change has reached the grandchild.
    ExpectRect(WorldRect(*bar), {-290, 100, 580, 40});
    // The panel's top is now 150, so the bar spans y 100 to 140 and x -290 to 290. The button's
    // pivot sits 5 inside that corner, at (285, 135), and its 30 × 30 box starts at (255, 105).
    ExpectRect(WorldRect(*close), {255, 105, 30, 30});
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0, -10}));
    EXPECT_EQ(close->anchoredPosition(), (Vector2{-5, -5}));
}

TEST_F(RectTransformTest, TheLocalPositionStaysTheTruthForTransformCode) {
    RectTransform* parent = Node("Parent", {0, 0}, {400, 200});
    RectTransform* child = Node("Child", parent);
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({10, 10});
    // Bottom-left anchor of a centred 400 × 200 parent is at (-200, -100) in its local space.
    EXPECT_EQ(child->localPosition(), (Vector3{-190, -90, 0}));

    child->SetLocalPosition({0, 0, 0});  // as a transform tween would
    EXPECT_EQ(child->anchoredPosition(), (Vector2{200, 100}));

    // The anchor corner moves from (-200, -100) to (-100, -50). The anchored position taken from
    // the last local position is what survives, so the local position becomes (100, 50).
    parent->SetSizeDelta({200, 100});
    EXPECT_EQ(child->anchoredPosition(), (Vector2{200, 100}));
    EXPECT_EQ(child->localPosition(), (Vector3{100, 50, 0}));
}

TEST_F(RectTransformTest, AReparentedNodeKeepsItsLocalPosition) {
    RectTransform* left = Node("Left", {-200, 0}, {100, 100});
    RectTransform* right = Node("Right", {200, 0}, {300, 300});
    RectTransform* child = Node("Child", left);
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({0, 0});
    const Vector3 local = child->localPosition();

    child->SetParent(right, false);

    EXPECT_EQ(child->localPosition(), local);
    // The local position is (-50, -50), the corner of the 100 × 100 parent. The new parent's
    // corner is at (-150, -150), so the same point is now (100, 100) from the anchor.
    EXPECT_EQ(child->anchoredPosition(), (Vector2{local.x + 150, local.y + 150}));
    EXPECT_EQ(child->rect().width, 100);
}

struct ScreenCase {
    int width, height;
    // Match 0 takes the scale from the width over 720, match 1 from the height over 1280, and 0.5
    // their geometric mean: 1440 × 1280 gives factors 2 and 1, so √2. The canvas size is the
    // window divided by that scale.
    float match;
    float scale;
    Vector2 canvasSize;
};

TEST_F(RectTransformTest, TheCanvasScalesWithTheWindowAndCornersStayPinned) {
    const ScreenCase cases[] = {
        {720, 1280, 0, 1, {720, 1280}},
        {1440, 2560, 0, 2, {720, 1280}},
        {1080, 1280, 0, 1.5f, {720, 1280 / 1.5f}},
        {720, 1600, 1, 1.25f, {576, 1280}},
        {1440, 1280, 0.5f, std::sqrt(2.0f), {1440 / std::sqrt(2.0f), 1280 / std::sqrt(2.0f)}},
    };
    RectTransform* corner = Node("Corner");
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({0, 0});
    corner->gameObject()->AddComponent<Image>();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        engine::Input::screenWidth = c.width;
        engine::Input::screenHeight = c.height;
        scaler->matchWidthOrHeight = c.match;
        // The new window size and match value are picked up during a frame, which also produces
        // the quad read below.
        app.Advance(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(root->rect().width, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(root->rect().height, c.canvasSize.y, 1e-2f);
        const auto quads = Quads();
        // The corner node carries the only graphic on the canvas, so the single quad must be its
        // own.
        ASSERT_EQ(quads.size(), 1u);
        const Rect onScreen = ScreenRectOf(quads[0].transform, quads[0].rect);
        EXPECT_NEAR(onScreen.xMax(), static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(onScreen.yMax(), static_cast<float>(c.height), 1e-2f);
        EXPECT_NEAR(onScreen.width, 100 * c.scale, 1e-2f);
    }
}

}  // namespace
}  // namespace uitest
