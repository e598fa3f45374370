#include "engine/core/Application.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/CanvasGeometry.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

/// A 4 × 4 sprite, red in its top half and blue in its bottom half.
std::shared_ptr<Sprite> HalfAndHalf() {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color c = y < 2 ? kRed : kBlue;
            sprite->pixels.insert(sprite->pixels.end(), {static_cast<std::uint8_t>(c.r * 255), 0, static_cast<std::uint8_t>(c.b * 255), 255});
        }
    return sprite;
}

/// Three squares: the sprite as it is, the sprite shifted by half its height, and a white square
/// whose own vertex stream runs from black at the bottom to white at the top. Then a caption
/// whose stream runs from red at the bottom to blue at the top.
struct StreamCanvas final : CanvasPainter {
    StreamCanvas() { Register(this); }
    void PaintCanvas(DrawList2D& list) override {
        list.AddQuad({.rect = {20, 20, 100, 100}, .sprite = sprite.get()});
        list.AddQuad({.rect = {140, 20, 100, 100}, .sprite = sprite.get(), .uvOffset = {0, 0.5f}});
        const QuadCommand shaded{.rect = {260, 20, 80, 100}};
        list.AddQuad(shaded);
        vertices.clear();
        BuildQuadGeometry(shaded, vertices);
        for (UiVertex& v : vertices) v.color = v.position.y > 60 ? Color::White() : Color::Black();
        list.SetVertices(list.commands().size() - 1, vertices);

        TextStyle style;
        style.fontSize = 64;
        style.outlineWidth = 2;
        const std::string_view caption = "资金不足";
        list.AddText(Matrix2D(1), captionRect, caption, Color::White(), style);
        vertices.clear();
        const TextSize size = FontLibrary::Default().Measure(caption, style, static_cast<int>(captionRect.width));
        BuildTextGeometry(list.text(list.commands().back()), {static_cast<float>(size.width), static_cast<float>(size.height)},
                          Color::White(), vertices);
        float mid = 0;
        for (const UiVertex& v : vertices) mid += v.position.y / static_cast<float>(vertices.size());
        for (UiVertex& v : vertices) v.color = v.position.y > mid ? kBlue : kRed;
        list.SetVertices(list.commands().size() - 1, vertices);
    }
    std::shared_ptr<Sprite> sprite = HalfAndHalf();
    std::vector<UiVertex> vertices;
    Rect captionRect{0, 200, 360, 120};
};

struct CanvasStreamGl : ::testing::Test {
    void SetUp() override {
        auto platform = CreateSdlPlatform({.width = 360, .height = 640, .vsync = false, .msaaSamples = 0, .offscreen = true});
        if (!platform) GTEST_SKIP() << "no OpenGL 3.3 context (needs SDL's offscreen driver with EGL, or a display)";
        auto renderer = CreateGlRenderer();
        ASSERT_NE(renderer, nullptr);
        gl = renderer.get();
        app = std::make_unique<Application>(std::move(platform), std::move(renderer));
    }
    Image Render() {
        gl->RenderScene(app->world());
        gl->RenderCanvases(app->world());
        return gl->ReadFrame();
    }
    /// The pixel at a point given with the origin at the bottom left, as the draw list has it.
    static const std::uint8_t* At(const Image& image, int x, int y) { return image.Pixel(x, image.height - 1 - y); }

    GlRenderer* gl = nullptr;
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(CanvasStreamGl, OffsetTexturesRepeatAndOwnVertexStreamsAreDrawnWithTheirColours) {
    StreamCanvas canvas;
    const Image frame = Render();

    // Three quarters up the plain square: its red half; on the shifted one the texture wraps
    // round and shows blue there (clamping would have kept red).
    const std::uint8_t* plain = At(frame, 70, 95);
    EXPECT_GT(plain[0], 200);
    EXPECT_LT(plain[2], 60);
    const std::uint8_t* shifted = At(frame, 190, 95);
    EXPECT_LT(shifted[0], 60);
    EXPECT_GT(shifted[2], 200);

    // The shaded square: dark at its foot, light at its head, in between halfway up.
    EXPECT_LT(At(frame, 300, 22)[1], 30);
    EXPECT_GT(At(frame, 300, 118)[1], 225);
    EXPECT_NEAR(At(frame, 300, 70)[1], 128, 30);

    // The outlined caption is rasterised with white glyphs, so the stream's colours show through:
    // red low on the glyphs, blue high.
    int lowRed = 0, highBlue = 0, lowBlue = 0;
    for (int y = 200; y < 320; ++y)
        for (int x = 0; x < 360; ++x) {
            const std::uint8_t* p = At(frame, x, y);
            const bool red = p[0] > 150 && p[2] < 100, blue = p[2] > 150 && p[0] < 100;
            if (y < 245) {
                lowRed += red;
                lowBlue += blue;
            }
            if (y > 275) highBlue += blue;
        }
    EXPECT_GT(lowRed, 50);
    EXPECT_GT(highBlue, 50);
    EXPECT_LT(lowBlue, lowRed / 4);
}
