/*
 * Runs a frame without a window and reads back the commands that the registered canvases put into
 * the shared draw list. Painters register on construction, the frame calls them by sort order, and
 * each adds a quad and a text under different clips.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasPainter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Painter final : CanvasPainter {
    Painter(int order, float marker) : order(order), marker(marker) { Register(this); }
    void PaintCanvas(DrawList2D& list) override {
        list.PushClipRect({0, 0, 100, 100});
        // This spans 50 to 150 and the outer clip ends at 100, leaving a 50 × 50 square.
        list.PushClipRect({50, 50, 100, 100});
        list.AddQuad({.rect = {marker, 0, 1, 1}});
        list.PopClipRect();
        list.AddText(Matrix2D(1), {0, 0, 10, 10}, "资金不足", Color::White(), {});
        list.PopClipRect();
    }
    int CanvasSortOrder() const override { return order; }
    int order;
    float marker;
};
}  // namespace

TEST(DrawList2D, HeadlessFrameCollectsEveryCanvasInSortOrderWithNestedClips) {
    Application app;  // headless: null renderer
    // Built out of order, so registration order alone cannot pass the test.
    Painter top(2, 2), bottom(0, 0), middle(1, 1);
    app.Advance(1);
    const DrawList2D& list = app.renderer().canvasDrawList();
    // Three painters with two commands each: quads at even indices, texts at odd ones.
    ASSERT_EQ(list.commands().size(), 6u);
    for (int i = 0; i < 3; ++i) {
        const auto& quad = list.commands()[static_cast<std::size_t>(i) * 2];
        ASSERT_EQ(quad.kind, DrawList2D::Kind::Quad);
        EXPECT_EQ(list.quad(quad).rect.x, static_cast<float>(i)) << "drawn bottom canvas first";
        EXPECT_EQ(list.clip(quad), (Rect{50, 50, 50, 50})) << "inner clip intersects the outer one";
        const auto& text = list.commands()[static_cast<std::size_t>(i) * 2 + 1];
        EXPECT_EQ(list.TextOf(list.text(text)), "资金不足");
        EXPECT_EQ(list.clip(text), (Rect{0, 0, 100, 100}));
    }
}

TEST(DrawList2D, UnbalancedClipPopIsReportedAndIgnored) {
    DrawList2D list;
    LogCapture log;
    list.PopClipRect();
    list.AddQuad({});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PopClipRect"));
    // An index of -1 means the quad has no clip.
    EXPECT_EQ(list.commands().front().clip, -1);
}
