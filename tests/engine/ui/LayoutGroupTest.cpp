/*
 * Checks where layout groups and fitters put their children, by comparing exact rectangles after a
 * layout pass. A test builds a parent of known size, sets up the group, and then advances a frame
 * or forces a rebuild, since the rectangles are read after that pass. InParent turns a child's
 * placement into its parent's coordinates, whose origin is the centre of the parents used here and
 * whose y axis points up. The last two tests swap in a renderer that paints nothing, to show that
 * hit testing still finds children at their laid-out places.
 */
#include "UiFixture.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace uitest {
namespace {

using LayoutGroupTest = UiFixture;

/// A child's rectangle in its parent's coordinates.
Rect InParent(const RectTransform& child) {
    // The rectangle is relative to the child's pivot and the local position says where that pivot
    // lies, so their sum is the lower left corner. Scale and rotation are not taken into account.
    const Rect r = child.rect();
    const Vector3 p = child.localPosition();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}

TEST_F(LayoutGroupTest, ARowPlacesChildrenApartAndFollowsThemAsTheyComeAndGo) {
    RectTransform* bar = Node("Dots", {0, 0}, {500, 100});
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->padding.left = 10;
    row->spacing = 20;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    std::array<RectTransform*, 3> dots{Node("A", bar, {0, 0}, {100, 50}), Node("B", bar, {0, 0}, {100, 50}),
                                       Node("C", bar, {0, 0}, {100, 50})};
    LayoutUtility::ForceRebuildLayoutImmediate(*bar);  // placed now, without waiting for a frame
    // 340 wide in 490 of room (after the padding), centred: the first starts 85 from the left.
    EXPECT_EQ(InParent(*dots[0]), (Rect{-165, -25, 100, 50}));
    EXPECT_EQ(InParent(*dots[1]), (Rect{-45, -25, 100, 50}));
    EXPECT_EQ(InParent(*dots[2]), (Rect{75, -25, 100, 50}));

    // An inactive child gives up both its width and its gap: 100 + 20 + 100 is 220 in 490 of room,
    // so the first starts 10 + 135 from the left edge at -250, which is -105.
    dots[1]->gameObject()->SetActive(false);
    app.Advance(1);
    EXPECT_EQ(InParent(*dots[0]), (Rect{-105, -25, 100, 50}));
    EXPECT_EQ(InParent(*dots[2]), (Rect{15, -25, 100, 50}));

    // Resizing a child is enough to have the row laid out again on the next frame. The content is
    // now 100 + 20 + 160 = 280, so the first starts at -250 + 10 + 105 = -135.
    dots[2]->SetSizeDelta({160, 50});
    app.Advance(1);
    EXPECT_EQ(InParent(*dots[0]), (Rect{-135, -25, 100, 50}));
    EXPECT_EQ(InParent(*dots[2]), (Rect{-15, -25, 160, 50}));
}

TEST_F(LayoutGroupTest, AColumnThatControlsSizesSharesItsRoom) {
    RectTransform* list = Node("List", {0, 0}, {200, 300});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The rows are empty nodes with nothing to ask for, so the whole height is shared out by the
    // expansion: 300 / 3 = 100 for each. The first row hangs from the top edge at 150 and so
    // starts at y 50.
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = column->childForceExpandHeight = true;
    std::array<RectTransform*, 3> rows{Node("A", list), Node("B", list), Node("C", list)};
    app.Advance(1);
    EXPECT_EQ(InParent(*rows[0]), (Rect{-100, 50, 200, 100}));
    EXPECT_EQ(InParent(*rows[1]), (Rect{-100, -50, 200, 100}));
    EXPECT_EQ(InParent(*rows[2]), (Rect{-100, -150, 200, 100}));
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfEqualCellsFromItsStartCorner) {
    RectTransform* page = Node("Page", {0, 0}, {400, 300});
    auto* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 10};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    std::vector<RectTransform*> items;
    // The 10 × 10 size given here does not survive: the grid overwrites it with its cell size.
    for (int i = 0; i < 5; ++i) items.push_back(Node("Item", page, {0, 0}, {10, 10}));
    Canvas::ForceUpdateCanvases();
    // Three columns take 320 of 400, centred: the first column starts 40 from the left edge.
    EXPECT_EQ(InParent(*items[0]), (Rect{-160, 70, 100, 80}));
    EXPECT_EQ(InParent(*items[2]), (Rect{60, 70, 100, 80}));
    // Item 4 is in the second column of the second row: x is -160 + 110 and y is 70 - 90, a step
    // being one cell plus its spacing.
    EXPECT_EQ(InParent(*items[4]), (Rect{-50, -20, 100, 80}));
    // Axis 1 is the height: five items in three columns need two rows, 2 × 80 + 10.
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 170);

    // Filling now starts at the right, so the first item takes the place the third one had.
    grid->startCorner = GridCorner::UpperRight;
    app.Advance(1);
    EXPECT_EQ(InParent(*items[0]), (Rect{60, 70, 100, 80}));
}

TEST_F(LayoutGroupTest, AFitterSizesContentToWhatItHolds) {
    RectTransform* content = Node("Content", {0, 0}, {300, 10});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 5;
    column->padding.top = column->padding.bottom = 10;
    // The group works out the height its entries need and the fitter applies it to the same node,
    // replacing the authored height of 10.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Node("Entry", content, {0, 0}, {300, 50});
    app.Advance(1);
    EXPECT_FLOAT_EQ(content->rect().height, 10 + 4 * 50 + 3 * 5 + 10);

    // Placed after the column check, so that part still runs on a machine without a font.
    if (!engine::FontLibrary::Default().ready()) GTEST_SKIP() << "no font to measure text with";
    RectTransform* label = Node("Label", {0, -300}, {10, 40});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("资金不足");
    label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    app.Advance(1);
    const float shortWidth = label->rect().width;
    EXPECT_GT(shortWidth, 40);
    EXPECT_FLOAT_EQ(shortWidth, text->preferredWidth());
    text->SetText("资金不足 资金不足");
    app.Advance(1);
    // The new string holds the old one twice with a space between, so it should be about double;
    // 1.8 leaves some slack.
    EXPECT_GT(label->rect().width, shortWidth * 1.8f);
}

TEST_F(LayoutGroupTest, WithoutPaintingTheFrameStillLaysOutWhatTapsHit) {
    app.SetRenderer(std::make_unique<engine::NullRenderer>(false));
    RectTransform* bar = Node("Bar", {0, 0}, {300, 100});
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childForceExpandWidth = true;
    std::vector<std::string> log;
    std::array<RectTransform*, 3> cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Until the row is laid out, the cells lie on top of each other, 40 wide at the centre,
        // and reach no further than x 20. Sharing 300 units gives them 100 each, which puts the
        // last one at 50 to 150, under the tap at 120.
        Image* image = ImageNode(i == 2 ? "Right" : "Cell", bar, {0, 0}, {40, 100});
        image->gameObject()->AddComponent<EventRecorder>()->log = &log;
        cells[i] = image->rectTransform();
    }
    app.Advance(1);
    EXPECT_TRUE(Drawn().commands().empty()) << "nothing painted";
    EXPECT_EQ(InParent(*cells[0]), (Rect{-150, -50, 100, 100}));
    EXPECT_EQ(InParent(*cells[2]), (Rect{50, -50, 100, 100}));
    // Only the laid-out cell reaches this far right.
    Tap(Screen({120, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Right:enter", "Right:down", "Right:up", "Right:click", "Right:exit"}));
}

TEST_F(LayoutGroupTest, WithoutPaintingMasksDecideWhatIsLaidOutAsTheyDecideWhatIsPainted) {
    app.SetRenderer(std::make_unique<engine::NullRenderer>(false));
    // A row in a mask on a panel moved off the canvas centre, and a second row in a mask that
    // lies beside the first mask, wholly outside it: painting would skip that one.
    RectTransform* panel = Node("Panel", {200, 0}, {300, 100});
    RectTransform* viewport = Node("Viewport", panel, {0, 0}, {200, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Two cells authored 40 wide share a row of 200, so a width of 100 shows that the row was laid
    // out and a width of 40 that it was not.
    const auto row = [&](const char* name, RectTransform* parent, const char* cellName) {
        RectTransform* bar = Node(name, parent, {0, 0}, {200, 100});
        auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->childControlWidth = group->childForceExpandWidth = true;
        std::array<RectTransform*, 2> cells{};
        for (RectTransform*& cell : cells) cell = ImageNode(cellName, bar, {0, 0}, {40, 100})->rectTransform();
        return cells;
    };
    const auto shown = row("Row", viewport, "Cell");
    // In the viewport's coordinates this mask covers x -250 to -150, while the viewport itself
    // covers -100 to 100, so the two have no area in common.
    RectTransform* beside = Node("Beside", viewport, {-200, 0}, {100, 100});
    beside->gameObject()->AddComponent<RectMask2D>();
    const auto hidden = row("HiddenRow", beside, "HiddenCell");

    app.Advance(1);
    EXPECT_TRUE(Drawn().commands().empty()) << "nothing painted";
    EXPECT_EQ(InParent(*shown[0]), (Rect{-100, -50, 100, 100}));
    EXPECT_EQ(InParent(*shown[1]), (Rect{0, -50, 100, 100}));
    EXPECT_EQ(InParent(*hidden[1]), (Rect{-20, -50, 40, 100})) << "left as painting leaves it";
    // The row's centre is at canvas x 200, so its second cell covers 200 to 300. Leaving out the
    // panel's shift would miss it.
    EXPECT_EQ(EventSystem::TopmostAt(Screen({250, 0})), shown[1]->gameObject());

    // Moved into the first mask, the second row is laid out on the next frame.
    beside->SetAnchoredPosition({0, 0});
    app.Advance(1);
    EXPECT_EQ(InParent(*hidden[1]), (Rect{0, -50, 100, 100}));
}

}  // namespace
}  // namespace uitest
