/*
 * Checks a component that recolours a graphic's vertices by height, from a bottom colour to a top
 * colour. Most tests attach it to an image or a text in a headless UI, advance a frame and read
 * the vertices back from the draw list; the last one calls ModifyMesh directly on vertices made by
 * hand. Colours are mostly compared as bytes, because the component's mixes are expected to be cut
 * down to whole bytes rather than rounded.
 */
#include "engine/ui/UiFixture.h"

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "game/ui/Gradient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace {

using engine::Color;
using engine::DrawList2D;
using engine::UiVertex;

// The two ends differ in all four channels, alpha included, so a channel left out or swapped shows
// up in the comparison.
constexpr Gradient::Color32 kTop{255, 0, 40, 255};
constexpr Gradient::Color32 kBottom{0, 255, 200, 128};

Color Of(const Gradient::Color32& c) {
    return {static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255, static_cast<float>(c.b) / 255, static_cast<float>(c.a) / 255};
}

Gradient::Color32 Bytes(const Color& c) {
    // Rounds because a byte divided by 255 and multiplied back can land just below the whole
    // number, and a plain cast would then lose one. Any truncation the tests see is therefore the
    // component's own.
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

struct GradientTest : uitest::UiFixture {
    Gradient* AddGradient(engine::GameObject* node) {
        auto* gradient = node->AddComponent<Gradient>();
        gradient->topColor = kTop;
        gradient->bottomColor = kBottom;
        return gradient;
    }
    /// The vertex stream drawn for the first command of the last frame.
    std::span<const UiVertex> Stream() {
        const DrawList2D& list = Drawn();
        // A fatal assertion cannot be used in a function that returns a value, so an empty list is
        // reported here and then answered with an empty span, before front() is called on it. The
        // span owns nothing: fetch it again after each frame.
        EXPECT_FALSE(list.commands().empty());
        if (list.commands().empty()) return {};
        EXPECT_TRUE(list.HasVertices(list.commands().front())) << "the graphic's own stream is drawn";
        return list.VerticesOf(list.commands().front());
    }
    static std::pair<float, float> YRange(std::span<const UiVertex> vertices) {
        // Needs at least one vertex, since front() of an empty span is undefined; the callers
        // assert the count first.
        float lo = vertices.front().position.y, hi = lo;
        for (const UiVertex& v : vertices) lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
        return {lo, hi};
    }
};

TEST_F(GradientTest, ASimpleImageRunsFromBottomToTopReplacingItsOwnColour) {
    engine::ui::Image* image = ImageNode("Bar", nullptr, {0, 0}, {100, 200});
    image->SetColor({0.2f, 0.2f, 0.2f, 0.5f});  // replaced, not multiplied
    AddGradient(image->gameObject());
    app.Advance(1);

    const auto vertices = Stream();
    // One quad drawn as two triangles.
    ASSERT_EQ(vertices.size(), 6u);
    for (const UiVertex& v : vertices) {
        // The bar is 200 high around the canvas centre at y = 640, so its edges lie at 540 and
        // 740, with y growing upwards.
        const bool top = std::abs(v.position.y - 740) < 1e-3f, bottom = std::abs(v.position.y - 540) < 1e-3f;
        ASSERT_TRUE(top || bottom) << v.position.y;
        EXPECT_EQ(Bytes(v.color), top ? kTop : kBottom) << v.position.y;
    }
}

TEST_F(GradientTest, SlicedRowsBetweenTakeTruncatedMixesAndARotatedImageKeepsItsOwnUp) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = sprite->height = 100;
    sprite->pixels.assign(100 * 100 * 4, 255);
    // Borders of 50 on a 100-pixel sprite keep their size in the 200-unit image, which puts the
    // vertex rows at 0, 50, 150 and 200, or t = 0, 0.25, 0.75 and 1.
    sprite->border = {50, 50, 50, 50};
    engine::ui::Image* image = ImageNode("Panel", nullptr, {0, 0}, {200, 200});
    image->SetSprite(sprite);
    image->type = engine::ImageType::Sliced;
    auto* gradient = image->gameObject()->AddComponent<Gradient>();
    gradient->topColor = {255, 0, 10, 255};
    gradient->bottomColor = {0, 255, 200, 255};
    app.Advance(1);

    auto vertices = Stream();
    // Three by three patches of six vertices each.
    ASSERT_EQ(vertices.size(), 9u * 6u);
    // Rows at a quarter and three quarters of the height: 63.75 cuts to 63, not 64.
    struct Row {
        float t;
        Gradient::Color32 color;
    };
    // At t = 0.25 green is 255 - 63.75 = 191.25, cut to 191, and blue is 200 - 47.5 = 152.5, cut
    // to 152. At t = 0.75 blue is 200 - 142.5 = 57.5, cut to 57.
    const Row rows[] = {{0, {0, 255, 200, 255}}, {0.25f, {63, 191, 152, 255}}, {0.75f, {191, 63, 57, 255}}, {1, {255, 0, 10, 255}}};
    for (const UiVertex& v : vertices) {
        const float t = (v.position.y - 540) / 200;
        // Matches with a tolerance, since t comes from float positions; a vertex off the four rows
        // fails the assertion below.
        const Row* row = std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return std::abs(r.t - t) < 1e-4f; });
        ASSERT_NE(row, std::end(rows)) << "unexpected row at " << v.position.y;
        EXPECT_EQ(Bytes(v.color), row->color) << "t = " << t;
    }

    // Upside down, its top (the top colour) is at the bottom of the screen.
    image->transform()->SetLocalEulerAngles({0, 0, 180});
    app.Advance(1);
    vertices = Stream();
    const auto [lo, hi] = YRange(vertices);
    for (const UiVertex& v : vertices) {
        // Only the two outer rows are compared. The tolerance takes up the rounding that the
        // rotation brings into the positions.
        if (std::abs(v.position.y - lo) < 0.01f) {
            EXPECT_EQ(Bytes(v.color), (Gradient::Color32{255, 0, 10, 255}));
        }
        if (std::abs(v.position.y - hi) < 0.01f) {
            EXPECT_EQ(Bytes(v.color), (Gradient::Color32{0, 255, 200, 255}));
        }
    }
}

TEST_F(GradientTest, TextIsRecolouredOverTheRectangleOfItsGlyphsAndStillFadesWithItsPanel) {
    if (!engine::FontLibrary::Default().ready()) GTEST_SKIP() << "no font with the game's glyphs";
    uitest::RectTransform* panel = Node("Panel", {0, 0}, {600, 200});
    // The fade sits on the parent, so it must reach the label's vertices after the gradient has
    // replaced their colours.
    panel->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);
    uitest::RectTransform* label = Node("Label", panel, {0, 0}, {600, 200});
    auto* text = label->gameObject()->AddComponent<engine::ui::Text>();
    text->SetText("资金不足");
    text->fontSize = 60;
    text->SetColor({1, 1, 1, 1});
    AddGradient(label->gameObject());
    app.Advance(1);

    const DrawList2D& list = Drawn();
    ASSERT_EQ(list.commands().size(), 1u);
    ASSERT_EQ(list.commands().front().kind, DrawList2D::Kind::Text);
    const auto vertices = Stream();
    // The whole string is a single quad, so the gradient runs once over the text and not once per
    // glyph.
    ASSERT_EQ(vertices.size(), 6u);
    const auto [lo, hi] = YRange(vertices);
    engine::TextStyle style;
    style.fontSize = 60;
    EXPECT_FLOAT_EQ(hi - lo, static_cast<float>(engine::FontLibrary::Default().Measure("资金不足", style).height))
        << "the glyphs' own box, not the label's 200-unit rectangle";
    for (const UiVertex& v : vertices) {
        // The exact comparison is sound because hi was taken from these same vertices.
        const Color expected = Of(v.position.y == hi ? kTop : kBottom);
        EXPECT_NEAR(v.color.r, expected.r, 1e-5f);
        EXPECT_NEAR(v.color.g, expected.g, 1e-5f);
        // With the panel at 0.5 the top alpha becomes 0.5 and the bottom 128 / 255 × 0.5, about
        // 0.251. These are compared as floats, as half of 255 is no whole byte.
        EXPECT_NEAR(v.color.a, expected.a * 0.5f, 1e-5f) << "the panel's fade multiplies the gradient";
    }
}

TEST_F(GradientTest, SwitchedOffItLeavesTheGraphicAsItWas) {
    engine::ui::Image* image = ImageNode("Bar", nullptr, {0, 0}, {100, 200});
    AddGradient(image->gameObject())->SetEnabled(false);
    app.Advance(1);
    ASSERT_EQ(Drawn().commands().size(), 1u);
    // The image is still drawn as one command, but without a vertex stream of its own.
    EXPECT_FALSE(Drawn().HasVertices(Drawn().commands().front()));
}

TEST(GradientMesh, EqualEndsGiveOneColourAndAFlatStreamTakesTheBottom) {
    struct Case {
        const char* what;
        std::vector<float> ys;
        Gradient::Color32 top, bottom;
        std::vector<Gradient::Color32> expected;
    };
    // In the flat case the height is zero, so there is no ratio to compute and every vertex takes
    // the bottom colour. In the halfway case y = 0 lies at t = 0.5 between -10 and 10, and 127.5
    // is cut to 127.
    const Case cases[] = {
        {"top = bottom", {0, 5, 10}, {10, 20, 30, 40}, {10, 20, 30, 40}, {{10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40}}},
        {"flat", {7, 7, 7}, {255, 255, 255, 255}, {0, 0, 0, 255}, {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}},
        {"halfway", {-10, 0, 10}, {255, 255, 255, 255}, {0, 0, 0, 0}, {{0, 0, 0, 0}, {127, 127, 127, 127}, {255, 255, 255, 255}}},
    };
    for (const Case& c : cases) {
        Gradient gradient;
        gradient.topColor = c.top;
        gradient.bottomColor = c.bottom;
        std::vector<UiVertex> vertices;
        // The grey start colour matches none of the expected ones, so a vertex left untouched is
        // noticed.
        for (float y : c.ys) vertices.push_back({{0, y}, {0, 0}, Color{0.3f, 0.3f, 0.3f, 0.3f}, 0});
        gradient.ModifyMesh(vertices);
        for (std::size_t i = 0; i < vertices.size(); ++i) EXPECT_EQ(Bytes(vertices[i].color), c.expected[i]) << c.what << " #" << i;
    }
    // An empty stream has no lowest or highest vertex to start from and must come back empty.
    std::vector<UiVertex> none;
    Gradient().ModifyMesh(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
