#include "engine/core/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlAtlasPages.h"
#include "engine/render/gl/GlTextAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace engine;

namespace {

constexpr Color kSky{0.55f, 0.80f, 0.95f, 1};
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1};
constexpr Color kPanel{1.0f, 0.55f, 0.0f, 1};
constexpr Color kLabel{1.0f, 0.9f, 0.2f, 1};

/// Draws a panel with a caption, as the UI toolkit will.
struct TestCanvas final : CanvasPainter {
    // Registration is what makes the renderer call PaintCanvas, so the canvas only has to exist
    // while the frame is drawn.
    TestCanvas() { Register(this); }
    void PaintCanvas(DrawList2D& list) override {
        list.AddQuad({.rect = panel, .color = kPanel});
        TextStyle style;
        style.fontSize = 40;
        list.AddText(Matrix2D(1), caption, "关卡7 资金不足", Color::White(), style);
    }
    Rect panel{20, 20, 200, 80};
    Rect caption{0, 140, 360, 60};
};

// Owns one application per test. Without a usable context the test is skipped, not failed.
struct GlRendererTest : ::testing::Test {
    void SetUp() override {
        auto platform = CreateSdlPlatform({.width = 360, .height = 640, .vsync = false, .msaaSamples = 0, .offscreen = true});
        if (!platform) GTEST_SKIP() << "no OpenGL 3.3 context (needs SDL's offscreen driver with EGL, or a display)";
        auto renderer = CreateGlRenderer();
        ASSERT_NE(renderer, nullptr);
        // The raw pointer is taken before ownership moves into the application, and is valid only
        // as long as app lives.
        gl = renderer.get();
        app = std::make_unique<Application>(std::move(platform), std::move(renderer));
        RenderSettings::Reset();
    }
    // Render settings are static and would carry this test's fog and light into the next one. This
    // also runs after a skipped SetUp, so it must not touch gl or app.
    void TearDown() override { RenderSettings::Reset(); }

    GameObject* Box(Vector3 position, Vector3 scale, Color color, PrimitiveType type = PrimitiveType::Cube) {
        auto* object = GameObject::Create("box");
        object->transform()->SetPosition(position);
        object->transform()->SetLocalScale(scale);
        object->AddComponent<MeshFilter>()->SetPrimitive(type);
        object->AddComponent<MeshRenderer>()->material()->SetColor(color);
        return object;
    }

    void BuildScene() {
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform()->SetPosition({0, 6, -8});
        cameraObject->transform()->SetEulerAngles({20, 0, 0});
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = kSky;
        camera->farClipPlane = 500;
        auto* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        RenderSettings::fog = true;
        RenderSettings::fogColor = kSky;
        RenderSettings::fogStartDistance = 15;
        RenderSettings::fogEndDistance = 60;
        RenderSettings::ambientLight = {0.6f, 0.6f, 0.6f, 1};

        // A length of 320 centred on z = 150 spans -10 to 310, far beyond the fog's end at 60 and
        // still within the far plane of 500.
        Box({0, -0.05f, 150}, {8, 0.1f, 320}, {0.35f, 0.37f, 0.42f, 1});  // the road, running into the fog
        Box({-2.5f, 0.6f, 2}, {1.2f, 1.2f, 1.2f}, kRed);
        Box({0, 0.6f, 2}, {1.2f, 1.2f, 1.2f}, kGreen, PrimitiveType::Sphere);
        Box({2.5f, 0.6f, 2}, {1.2f, 1.2f, 1.2f}, kBlue);
        auto* label = GameObject::Create("label");
        label->transform()->SetPosition({0, 2.2f, 2});
        // The same 20 degree tilt as the camera, so the text is parallel to the image plane and
        // its digits are not foreshortened.
        label->transform()->SetEulerAngles({20, 0, 0});
        auto* text = label->AddComponent<TextMesh>();
        text->SetText("128");
        text->characterSize = 1;
        text->color = kLabel;
    }

    Image Render() {
        // The canvases come second so that the UI lies over the scene, and the frame is read only
        // after both.
        gl->RenderScene(app->world());
        gl->RenderCanvases(app->world());
        return gl->ReadFrame();
    }

    /// Pixels matching `want` within `tolerance` per channel inside a rectangle (top-left origin).
    static int Count(const Image& image, int x0, int y0, int x1, int y1, const std::function<bool(const std::uint8_t*)>& want) {
        int n = 0;
        // Clamping to the image keeps a window around a projected point from reading outside it. A
        // window wholly outside counts zero.
        for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) n += want(image.Pixel(x, y)) ? 1 : 0;
        return n;
    }
    static bool Dominant(const std::uint8_t* p, int channel) {
        // Modulo 3 picks the other two channels: for green (1) they are blue (2) and red (0).
        const int c = p[channel], o1 = p[(channel + 1) % 3], o2 = p[(channel + 2) % 3];
        // Lighting changes brightness, so lit objects are matched by which channel leads by more
        // than 50, not by an exact colour.
        return c > 90 && c > o1 + 50 && c > o2 + 50;
    }
    static bool Near(const std::uint8_t* p, const Color& c, int tolerance) {
        // Channels are truncated to bytes: 0.55 becomes 140, so a tolerance of 6 accepts 134 to
        // 146. Alpha is ignored.
        return std::abs(p[0] - static_cast<int>(c.r * 255)) <= tolerance && std::abs(p[1] - static_cast<int>(c.g * 255)) <= tolerance &&
               std::abs(p[2] - static_cast<int>(c.b * 255)) <= tolerance;
    }

    GlRenderer* gl = nullptr;
    std::unique_ptr<Application> app;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(GlRendererTest, SceneWithFogLabelsAndUiComesOutInItsColours) {
    BuildScene();
    TestCanvas canvas;
    const Image frame = Render();
    ASSERT_EQ(frame.width, Input::screenWidth);
    const int w = frame.width, h = frame.height;

    // Each box shows in its own colour, where the camera projects it.
    auto around = [&](Vector3 world, int channel) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = h - static_cast<int>(s.y);
        // The window is 24 × 24, or 576 pixels. Asking for just over 100 leaves room for edges and
        // shading.
        return Count(frame, x - 12, y - 12, x + 12, y + 12, [&](const std::uint8_t* p) { return Dominant(p, channel); });
    };
    EXPECT_GT(around({-2.5f, 0.6f, 2}, 0), 100) << "red box";
    EXPECT_GT(around({0, 0.6f, 2}, 1), 100) << "green sphere";
    EXPECT_GT(around({2.5f, 0.6f, 2}, 2), 100) << "blue box";

    // The road fades into the sky colour towards the horizon: far road pixels are fog.
    const Vector3 far = camera->WorldToScreenPoint({0, 0, 250});
    const int farY = h - static_cast<int>(far.y);
    // The point at z = 250 lies beyond the fog's end, so it takes the pure fog colour, which
    // equals the sky's. The strip holds 40 × 4 = 160 pixels, and more than 120 must match.
    EXPECT_GT(Count(frame, w / 2 - 20, farY - 2, w / 2 + 20, farY + 2, [](const std::uint8_t* p) { return Near(p, kSky, 6); }), 120);
    const Vector3 near = camera->WorldToScreenPoint({0, 0, -2});
    const int nearY = h - static_cast<int>(near.y);
    // This point is about 8.5 units from the camera, closer than the fog's start at 15.
    EXPECT_EQ(Count(frame, w / 2 - 20, nearY - 2, w / 2 + 20, nearY + 2, [](const std::uint8_t* p) { return Near(p, kSky, 6); }), 0)
        << "the near road is not fogged";

    // The world label: yellow number pixels above the green sphere.
    const Vector3 label = camera->WorldToScreenPoint({0, 2.2f, 2});
    const int lx = static_cast<int>(label.x), ly = h - static_cast<int>(label.y);
    EXPECT_GT(Count(frame, lx - 40, ly - 25, lx + 40, ly + 25, [](const std::uint8_t* p) { return Near(p, kLabel, 10); }), 100);

    // The UI panel (screen origin bottom left) and the Chinese caption.
    EXPECT_GT(Count(frame, 25, h - 95, 215, h - 25, [](const std::uint8_t* p) { return Near(p, kPanel, 4); }), 190 * 70 * 9 / 10);
    const int captionWhite = Count(frame, 0, h - 200, 360, h - 140, [](const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; });
    EXPECT_GT(captionWhite, 400) << "glyphs of the caption";
    // The upper bound is half the caption's area, 10800 pixels. Solid white blocks in place of
    // glyphs would satisfy the lower bound alone.
    EXPECT_LT(captionWhite, 360 * 60 / 2) << "glyphs, not a filled box";
}

TEST_F(GlRendererTest, EveryFogModeFogsTheFarRoadAndNoFogLeavesIt) {
    BuildScene();
    const std::pair<bool, FogMode> cases[] = {
        {false, FogMode::Linear}, {true, FogMode::Linear}, {true, FogMode::Exponential}, {true, FogMode::ExponentialSquared}};
    for (const auto& [fog, mode] : cases) {
        RenderSettings::fog = fog;
        RenderSettings::fogMode = mode;
        RenderSettings::fogDensity = 0.05f;
        const Image frame = Render();
        // The road 100 units away: past the linear fog's end, and nearly all fog at this density.
        const Vector3 far = camera->WorldToScreenPoint({0, 0, 100});
        const int w = frame.width, farY = frame.height - static_cast<int>(far.y);
        const int sky = Count(frame, w / 2 - 10, farY - 1, w / 2 + 10, farY + 1, [](const std::uint8_t* p) { return Near(p, kSky, 6); });
        if (fog) EXPECT_EQ(sky, 40) << "fog mode " << static_cast<int>(mode);
        else EXPECT_EQ(sky, 0) << "no fog";
    }
}

TEST_F(GlRendererTest, ADepthClearOfACameraThatDrawsNothingStillHoldsForTheCamerasAfterIt) {
    BuildScene();
    camera->cullingMask = 1u << 0;
    GameObject* near = Box({0, 3, -2}, {1.5f, 1.5f, 1.5f}, kRed);
    // On the camera's line through the red box, twice as far away.
    GameObject* behind = Box({0, 0, 4}, {1.2f, 1.2f, 1.2f}, kBlue);
    behind->SetLayer(5);
    auto addCamera = [&](float depth, CameraClearFlags clear, std::uint32_t mask) {
        auto* object = GameObject::Create("overlay camera");
        object->transform()->SetPosition({0, 6, -8});
        object->transform()->SetEulerAngles({20, 0, 0});
        auto* overlay = object->AddComponent<Camera>();
        overlay->depth = depth;
        overlay->clearFlags = clear;
        overlay->cullingMask = mask;
        return overlay;
    };
    // The second camera clears depth and draws nothing; the third draws the blue box behind
    // the red one without a clear of its own: the blue box shows, over the red one.
    addCamera(1, CameraClearFlags::Depth, 1u << 9);
    Camera* third = addCamera(2, CameraClearFlags::Nothing, 1u << 5);
    const Vector3 centre = camera->WorldToScreenPoint(near->transform()->position());
    const auto blueAtCentre = [&](const Image& frame) {
        const int x = static_cast<int>(centre.x), y = frame.height - static_cast<int>(centre.y);
        return Count(frame, x - 5, y - 5, x + 5, y + 5, [](const std::uint8_t* p) { return Dominant(p, 2); });
    };
    EXPECT_EQ(blueAtCentre(Render()), 100);
    // Without a camera drawing after it, the clear is left out, and the picture is the same.
    third->SetEnabled(false);
    const Image alone = Render();
    EXPECT_EQ(blueAtCentre(alone), 0);
    EXPECT_GT(Count(alone, 0, 0, alone.width, alone.height, [](const std::uint8_t* p) { return Dominant(p, 0); }), 200);
}

/// A picture of one colour.
std::shared_ptr<Sprite> Plain(int width, int height, Color color) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = width;
    sprite->height = height;
    for (int i = 0; i < width * height; ++i)
        for (const float v : {color.r, color.g, color.b, color.a}) sprite->pixels.push_back(static_cast<std::uint8_t>(std::lround(v * 255)));
    return sprite;
}

TEST_F(GlRendererTest, UiPicturesAndPlainColoursShareOneDrawAndEachSamplesOnlyItsOwnPixels) {
    BuildScene();
    // Pictures side by side in the atlas, each drawn at full size, at a fifth of it (its smaller
    // copies read) and stretched; a plain-colour panel between them; one too large for the atlas.
    const auto red = Plain(100, 60, kRed), blue = Plain(64, 64, kBlue), green = Plain(30, 90, kGreen);
    const auto huge = Plain(700, 20, kGreen);
    struct Pictures final : CanvasPainter {
        Pictures() { Register(this); }
        void PaintCanvas(DrawList2D& list) override {
            for (const auto& [rect, sprite] : items) list.AddQuad({.rect = rect, .sprite = sprite});
            list.AddQuad({.rect = {250, 500, 100, 100}, .color = kPanel});
        }
        std::vector<std::pair<Rect, const Sprite*>> items;
    } canvas;
    canvas.items = {{{10, 500, 100, 60}, red.get()},  {{120, 500, 64, 64}, blue.get()}, {{200, 480, 30, 90}, green.get()},
                    {{10, 400, 20, 12}, red.get()},   {{40, 400, 13, 13}, blue.get()},  {{60, 300, 200, 80}, green.get()}};
    const Image frame = Render();
    EXPECT_EQ(gl->stats().uiDrawCalls, 1) << "six pictures and a panel";
    const int h = frame.height;
    const auto only = [&](const Rect& r, int channel) {
        const int x0 = static_cast<int>(r.x), y0 = h - static_cast<int>(r.yMax());
        const int all = static_cast<int>(r.width) * static_cast<int>(r.height);
        const int own = Count(frame, x0, y0, x0 + static_cast<int>(r.width), y0 + static_cast<int>(r.height),
                              [&](const std::uint8_t* p) { return Dominant(p, channel); });
        return std::pair{own, all};
    };
    for (std::size_t i = 0; i < canvas.items.size(); ++i) {
        const auto& [rect, sprite] = canvas.items[i];
        const int channel = sprite == red.get() ? 0 : sprite == green.get() ? 1 : 2;
        const auto [own, all] = only(rect, channel);
        EXPECT_EQ(own, all) << "picture " << i << " shows its own colour to its edges";
    }
    EXPECT_GT(Count(frame, 255, h - 595, 345, h - 505, [](const std::uint8_t* p) { return Near(p, kPanel, 4); }), 90 * 90 - 10);

    // The large picture keeps a texture of its own: drawn, in a draw of its own.
    canvas.items.push_back({{0, 200, 350, 10}, huge.get()});
    const Image withHuge = Render();
    EXPECT_EQ(gl->stats().uiDrawCalls, 3);
    EXPECT_EQ(Count(withHuge, 0, h - 210, 350, h - 200, [](const std::uint8_t* p) { return Dominant(p, 1); }), 3500);
}

TEST_F(GlRendererTest, FullySeeThroughUiIsNotDrawn) {
    BuildScene();
    TestCanvas canvas;
    const Image shown = Render();
    const int draws = gl->stats().uiDrawCalls;
    // A panel over the whole screen that only catches taps, after the caption: drawn, it would be
    // a draw of its own and cost every pixel.
    struct Catcher final : CanvasPainter {
        Catcher() { Register(this); }
        void PaintCanvas(DrawList2D& list) override { list.AddQuad({.rect = {0, 0, 360, 640}, .color = {1, 1, 1, 0}}); }
        int CanvasSortOrder() const override { return 10; }
    } catcher;
    gl->Invalidate();
    const Image covered = Render();
    ASSERT_FALSE(gl->stats().unchanged);
    EXPECT_EQ(gl->stats().uiDrawCalls, draws);
    EXPECT_EQ(covered.rgba, shown.rgba);
}

TEST_F(GlRendererTest, ManySameMeshesShareOneInstancedDraw) {
    BuildScene();
    // A grid of 10 columns and 30 rows: i = 123 gives x = 3 - 5 = -2 and z = 5 + 12 = 17. Mesh and
    // colour are the same throughout, so the boxes can be batched.
    for (int i = 0; i < 300; ++i) Box({static_cast<float>(i % 10) - 5, 0.2f, 5 + static_cast<float>(i / 10)}, {0.2f, 0.2f, 0.2f}, kRed);
    auto* sparks = GameObject::Create("sparks");
    // The object stays inactive until burstCount is set, so the particle system becomes active
    // with its 50 particles already configured.
    sparks->SetActive(false);
    sparks->transform()->SetPosition({0, 1, 4});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->burstCount = 50;
    sparks->SetActive(true);
    ps->Simulate(0.1f);
    Render();
    // Cubes, the sphere, the label, the particles: a handful of draws for 300+ objects.
    EXPECT_LE(gl->stats().drawCalls, 8);
    // The 300 small boxes, BuildScene's road, two cubes and sphere, and the 50 particles. Together
    // with the limit on draw calls this shows that objects were batched, not dropped.
    EXPECT_GE(gl->stats().instances, 300 + 4 + 50);
}

TEST_F(GlRendererTest, ScreenshotWritesThePngOfTheNextFrame) {
    BuildScene();
    TestCanvas canvas;
    const auto file = std::filesystem::temp_directory_path() / "crowdrunner-render-test" / "shot.png";
    // A file left by an earlier run would let the existence check pass without anything being
    // written.
    std::filesystem::remove(file);
    gl->RequestScreenshot(file);
    EXPECT_TRUE(gl->screenshotPending());
    // The request only marks the screenshot as pending. Advancing one frame writes the file and
    // clears the mark.
    app->Advance(1);
    EXPECT_FALSE(gl->screenshotPending());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // Setting KEEP_SHOT leaves the image on disk for viewing. Otherwise the whole directory is
    // removed.
    if (!std::getenv("KEEP_SHOT")) std::filesystem::remove_all(file.parent_path());
}

/// Shows a render texture's picture in a screen rectangle, as a UI image does.
struct PictureCanvas final : CanvasPainter {
    PictureCanvas() { Register(this); }
    void PaintCanvas(DrawList2D& list) override { list.AddQuad({.rect = rect, .sprite = picture}); }
    Rect rect{0, 0, 160, 160};
    const Sprite* picture = nullptr;
};

TEST_F(GlRendererTest, ACameraWithATargetTextureDrawsItsLayerIntoThePictureAndTheScreenCameraLeavesItOut) {
    constexpr int kPreviewLayer = 4;
    BuildScene();
    camera->cullingMask = ~(1u << kPreviewLayer);
    // A red cube with a green one on top, right in front of the screen camera, on the
    // preview's layer only.
    Box({0, 6, -5}, {1, 1, 1}, kRed)->SetLayer(kPreviewLayer);
    Box({0, 6.8f, -5}, {0.5f, 0.5f, 0.5f}, kGreen)->SetLayer(kPreviewLayer);
    auto* previewObject = GameObject::Create("Preview Camera");
    previewObject->transform()->SetPosition({0, 6, -9});
    auto* preview = previewObject->AddComponent<Camera>();
    preview->fieldOfView = 30;
    preview->depth = -5;
    preview->cullingMask = 1u << kPreviewLayer;
    preview->backgroundColor = {1, 1, 1, 1};
    auto texture = std::make_shared<RenderTexture>(128, 96);
    preview->targetTexture = texture;
    EXPECT_FLOAT_EQ(preview->aspect(), 128.0f / 96.0f);
    EXPECT_EQ(Camera::main(), camera);

    const auto red = [](const std::uint8_t* p) { return Dominant(p, 0); };
    const auto green = [](const std::uint8_t* p) { return Dominant(p, 1); };
    const Image without = Render();  // the picture is not on screen yet
    const int h = without.height;
    const Vector3 centre = camera->WorldToScreenPoint({0, 6, -5});
    const int cx = static_cast<int>(centre.x), cy = h - static_cast<int>(centre.y);
    EXPECT_EQ(Count(without, cx - 30, cy - 30, cx + 30, cy + 30, red), 0) << "the screen camera drew the preview's layer";

    PictureCanvas canvas;
    canvas.picture = texture->sprite().get();
    const Image with = Render();
    EXPECT_EQ(Count(with, cx - 30, cy - 30, cx + 30, cy + 30, red), 0);
    // The 160 × 160 picture in the bottom-left corner (centre 80, h − 80): the red cube in the
    // middle, the green one above it (the picture is the right way up), white around them.
    EXPECT_GT(Count(with, 60, h - 100, 100, h - 60, red), 1400) << "no cube in the middle of the picture";
    EXPECT_GT(Count(with, 70, h - 150, 90, h - 130, green), 300) << "no green cube at the top of the picture";
    EXPECT_EQ(Count(with, 60, h - 30, 100, h - 10, green), 0) << "the picture is upside down";
    EXPECT_GT(Count(with, 2, h - 158, 20, h - 140, [](const std::uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }),
              250)
        << "the picture's background";
}

TEST_F(GlRendererTest, AFrameLikeTheOneOnScreenIsNotDrawnAgainUntilSomethingInItChanges) {
    BuildScene();
    TestCanvas canvas;
    const auto red = [](const std::uint8_t* p) { return Dominant(p, 0); };
    auto redBox = [&](const Image& frame) {
        const Vector3 s = camera->WorldToScreenPoint({-2.5f, 0.6f, 2});
        const int x = static_cast<int>(s.x), y = frame.height - static_cast<int>(s.y);
        return Count(frame, x - 12, y - 12, x + 12, y + 12, red);
    };
    const Image first = Render();
    EXPECT_FALSE(gl->stats().unchanged);
    EXPECT_TRUE(gl->frameChanged());
    EXPECT_GT(gl->stats().drawCalls, 0);
    EXPECT_GT(redBox(first), 100);

    // The same scene and UI again: nothing drawn, nothing to present, yet the frame reads whole.
    const Image again = Render();
    EXPECT_TRUE(gl->stats().unchanged);
    EXPECT_FALSE(gl->frameChanged());
    EXPECT_EQ(gl->stats().drawCalls, 0);
    EXPECT_GT(redBox(again), 100) << "a frame read after an undrawn one shows the picture on screen";
    EXPECT_GT(Count(again, 25, again.height - 95, 215, again.height - 25, [](const std::uint8_t* p) { return Near(p, kPanel, 4); }),
              190 * 70 * 9 / 10);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    GameObject* box = Box({0, 3, 6}, {1, 1, 1}, kBlue);
    Render();
    const std::vector<Change> changes = {
        {"a moved object", [&] { box->transform()->SetPosition({0.5f, 3, 6}); }},
        {"a recoloured object", [&] { box->GetComponent<MeshRenderer>()->material()->SetColor(kGreen); }},
        {"a moved UI panel", [&] { canvas.panel.x += 1; }},
        {"a camera turned", [&] { camera->transform()->SetEulerAngles({21, 0, 0}); }},
        {"fog", [&] { RenderSettings::fogEndDistance = 70; }},
        {"a redraw the window asked for", [&] { gl->Invalidate(); }},
    };
    for (const Change& change : changes) {
        change.apply();
        Render();
        EXPECT_FALSE(gl->stats().unchanged) << change.what;
        EXPECT_GT(gl->stats().drawCalls, 0) << change.what;
        Render();
        EXPECT_TRUE(gl->stats().unchanged) << "after " << change.what;
    }
}

/// A row of UI captions, each its own text.
struct CaptionsCanvas final : CanvasPainter {
    CaptionsCanvas() { Register(this); }
    void PaintCanvas(DrawList2D& list) override {
        TextStyle style;
        style.fontSize = 24;
        for (int i = 0; i < count; ++i)
            list.AddText(Matrix2D(1), {static_cast<float>(i % 4) * 90, 300 + static_cast<float>(i / 4) * 40, 90, 40},
                         "关卡" + std::to_string(i), Color::White(), style);
    }
    int count = 12;
};

TEST_F(GlRendererTest, TextsOfEveryKindShareOneAtlasAndDrawTogether) {
    BuildScene();
    Render();
    const int alone = gl->stats().drawCalls;
    // Forty labels of forty different numbers: still the one draw the single label had.
    std::vector<Vector3> places;
    for (int i = 0; i < 40; ++i) {
        auto* label = GameObject::Create("label");
        places.push_back({static_cast<float>(i % 8) - 3.5f, 3.2f + static_cast<float>(i / 8) * 0.6f, 6});
        label->transform()->SetPosition(places.back());
        auto* text = label->AddComponent<TextMesh>();
        text->SetText(std::to_string(1000 + i));
        text->characterSize = 0.4f;
        text->color = kLabel;
    }
    const Image labelled = Render();
    EXPECT_EQ(gl->stats().drawCalls, alone);
    // Each number comes out where it stands, in its colour (not a neighbour's patch of the atlas).
    for (const Vector3& place : places) {
        const Vector3 s = camera->WorldToScreenPoint(place);
        const int x = static_cast<int>(s.x), y = labelled.height - static_cast<int>(s.y);
        EXPECT_GT(Count(labelled, x - 15, y - 8, x + 15, y + 8, [](const std::uint8_t* p) { return Near(p, kLabel, 12); }), 8)
            << "label at " << place.x << ", " << place.y;
    }

    CaptionsCanvas captions;
    const Image captioned = Render();
    EXPECT_EQ(gl->stats().uiDrawCalls, 1) << "twelve captions of twelve texts";
    const int h = captioned.height;
    for (int i = 0; i < captions.count; ++i) {
        const int x = (i % 4) * 90, y = h - 340 - (i / 4) * 40;
        EXPECT_GT(Count(captioned, x, y, x + 90, y + 40, [](const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }),
                  40)
            << "caption " << i;
    }
}

TEST_F(GlRendererTest, PicturesAndTextsOfACanvasShareOneDrawAndASmallTextStaysReadable) {
    const auto red = Plain(40, 40, kRed), blue = Plain(40, 40, kBlue);
    struct Mixed final : CanvasPainter {
        Mixed() { Register(this); }
        void PaintCanvas(DrawList2D& list) override {
            TextStyle style;
            style.fontSize = 40;
            for (int i = 0; i < 4; ++i) {
                const float y = 500 - static_cast<float>(i) * 60;
                list.AddQuad({.rect = {10, y, 40, 40}, .sprite = i % 2 ? red : blue});
                list.AddText(Matrix2D(1), {60, y, 200, 40}, "关卡" + std::to_string(i), Color::White(), style);
            }
            // A caption shrunk to a quarter (a pop-up scaling in): read from the full-size
            // level, as the atlas keeps no smaller copies of a text.
            list.AddText(RotateScale2D({0, 0}, 0, {0.25f, 0.25f}), {400, 200, 600, 160}, "8888", Color::White(),
                         {.fontSize = 160, .bold = true});
        }
        const Sprite* red = nullptr;
        const Sprite* blue = nullptr;
    } canvas;
    canvas.red = red.get();
    canvas.blue = blue.get();
    const Image frame = Render();
    EXPECT_EQ(gl->stats().uiDrawCalls, 1) << "four pictures, each followed by a text";
    const int h = frame.height;
    for (int i = 0; i < 4; ++i) {
        const int y = h - 540 + i * 60;
        EXPECT_EQ(Count(frame, 10, y, 50, y + 40, [&](const std::uint8_t* p) { return Dominant(p, i % 2 ? 0 : 2); }), 1600) << i;
        EXPECT_GT(Count(frame, 60, y, 260, y + 40, [](const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }), 40)
            << "caption " << i;
    }
    EXPECT_GT(Count(frame, 100, h - 90, 250, h - 50, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }), 60)
        << "the shrunk caption";
}

TEST_F(GlRendererTest, AtlasPagesGivePicturesTheTopAndTextsTheBottomUntilTheyMeet) {
    using gl::RoomKind;
    gl::AtlasPages pages(256, 2, 1);
    int x = 0, y = 0;
    // Pictures from the top: three shelves of 64 rows.
    std::vector<int> pictureRows;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(pages.Reserve(RoomKind::Lasting, 256, 64, 0, x, y), 0);
        EXPECT_EQ(x, 0);
        pictureRows.push_back(y);
    }
    EXPECT_EQ(pictureRows, (std::vector<int>{0, 64, 128}));
    // Texts from the bottom, side by side on one shelf, into the 64 rows left.
    ASSERT_EQ(pages.Reserve(RoomKind::Passing, 100, 40, 0, x, y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 256 - 40) << "the bottom rows";
    ASSERT_EQ(pages.Reserve(RoomKind::Passing, 100, 40, 0, x, y), 0);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 256 - 40);
    // No room for another shelf of texts on page 0: it goes on a new page, then none is left.
    EXPECT_EQ(pages.Reserve(RoomKind::Passing, 100, 40, 0, x, y), 1);
    EXPECT_EQ(pages.Reserve(RoomKind::Lasting, 256, 256, 0, x, y), -1);
    EXPECT_EQ(pages.count(), 2);


    // One page alone: a shelf whose texts are all released is filled again from its start, and
    // rows given back by either kind are the other kind's again.
    gl::AtlasPages one(256, 1, 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(one.Reserve(RoomKind::Lasting, 256, 64, 0, x, y), 0);
    ASSERT_EQ(one.Reserve(RoomKind::Passing, 100, 40, 0, x, y), 0);
    ASSERT_EQ(one.Reserve(RoomKind::Passing, 100, 40, 0, x, y), 0);
    one.Release(RoomKind::Passing, 0, 256 - 40, 40);
    EXPECT_EQ(one.Reserve(RoomKind::Passing, 100, 40, 0, x, y), -1) << "one text still holds the shelf";
    one.Release(RoomKind::Passing, 0, 256 - 40, 40);
    ASSERT_EQ(one.Reserve(RoomKind::Passing, 256, 40, 0, x, y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 256 - 40);
    one.Release(RoomKind::Passing, 0, y, 40);
    ASSERT_EQ(one.Reserve(RoomKind::Lasting, 256, 64, 0, x, y), 0) << "the texts' rows";
    EXPECT_EQ(y, 192);
    // A released picture's shelf gives its rows back once the shelves below it are empty too.
    one.Release(RoomKind::Lasting, 0, 64, 64);
    EXPECT_EQ(one.Reserve(RoomKind::Passing, 10, 192, 0, x, y), -1);
    one.Release(RoomKind::Lasting, 0, 128, 64);
    one.Release(RoomKind::Lasting, 0, 192, 64);
    ASSERT_EQ(one.Reserve(RoomKind::Passing, 10, 192, 0, x, y), 0);
    EXPECT_EQ(y, 64);
}

TEST_F(GlRendererTest, TheTextAtlasTurnsAwayWhatCannotFitAndPlacesAnEntryOnItsOwnPixels) {
    using gl::TextAtlas;
    gl::AtlasPages pages(1024, 1, 1);
    gl::TextAtlas atlas(pages);
    gl::AtlasPlace none;
    // Too wide or too tall for the atlas: the caller gives the text a texture of its own.
    const Image wide{1024, 8, std::vector<std::uint8_t>(1024 * 8 * 4, 255)};
    const Image taller{16, TextAtlas::kMaxHeight, std::vector<std::uint8_t>(16 * TextAtlas::kMaxHeight * 4, 255)};
    EXPECT_FALSE(atlas.Add(wide, none));
    EXPECT_FALSE(atlas.Add(taller, none));
    EXPECT_EQ(none.page, -1);

    // A small entry's coordinates: its own pixels of the page, its top row at v = 1.
    const Image dot{10, 20, std::vector<std::uint8_t>(10 * 20 * 4, 255)};
    gl::AtlasPlace place;
    ASSERT_TRUE(atlas.Add(dot, place));
    const float size = 1024;
    EXPECT_FLOAT_EQ(place.scale.x, 10 / size);
    EXPECT_FLOAT_EQ(place.scale.y, 20 / size);
    EXPECT_FLOAT_EQ(place.offset.x, TextAtlas::kPadding / size);
    EXPECT_FLOAT_EQ(1 - (place.offset.y + place.scale.y), (size - 20 - TextAtlas::kPadding) / size)
        << "texts fill the page from its bottom; the first row, read with v flipped";
}

TEST_F(GlRendererTest, CalmFramesWaitForEveryThirdFrameButLargeChangesAndTouchesAreDrawnAtOnce) {
    BuildScene();
    for (int i = 0; i < 20; ++i) Box({static_cast<float>(i % 5) - 2, 0.2f, 5 + static_cast<float>(i / 5)}, {0.2f, 0.2f, 0.2f}, kRed);
    GameObject* breathing = Box({0, 3, 6}, {1, 1, 1}, kBlue);
    gl->SetCalmInterval(3);
    Render();
    // One object of two dozen moving a little: drawn on every third frame only.
    std::vector<bool> drawn;
    for (int frame = 0; frame < 6; ++frame) {
        breathing->transform()->SetPosition({0, 3 + 0.01f * static_cast<float>(frame + 1), 6});
        Render();
        drawn.push_back(!gl->stats().unchanged);
    }
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, true, false, false, true}));
    // What the frame shows after a calm frame that waited is the picture on screen.
    breathing->transform()->SetPosition({0, 3.5f, 6});
    const Image waited = Render();
    EXPECT_TRUE(gl->stats().unchanged);
    EXPECT_FALSE(gl->frameChanged());
    EXPECT_EQ(waited.width, Input::screenWidth);

    // A turned camera changes everything: drawn at once.
    camera->transform()->SetEulerAngles({22, 0, 0});
    Render();
    EXPECT_FALSE(gl->stats().unchanged);
    // A finger on the screen: every change is drawn at once while it is down and for three seconds after.
    Input::SetPointer(0, true, {100, 100});
    Input::BeginFrame();
    for (int frame = 0; frame < 3; ++frame) {
        breathing->transform()->SetPosition({0, 3.6f + 0.01f * static_cast<float>(frame), 6});
        Render();
        EXPECT_FALSE(gl->stats().unchanged) << "frame " << frame << " with the finger down";
    }
    Input::SetPointer(0, false, {100, 100});
    Input::BeginFrame();
    Input::BeginFrame();
    for (int frame = 0; frame < 30; ++frame) {
        breathing->transform()->SetPosition({0, 3.7f + 0.01f * static_cast<float>(frame), 6});
        Render();
        EXPECT_FALSE(gl->stats().unchanged) << "frame " << frame << " after the finger lifted";
    }
    // Ten seconds and more without a touch: a calm frame waits for every twelfth frame.
    auto breathe = [&, step = 0]() mutable {
        breathing->transform()->SetPosition({0, 3 + 0.001f * static_cast<float>(step++ % 100), 6});
        gl->RenderScene(app->world());
        gl->RenderCanvases(app->world());
        return !gl->stats().unchanged;
    };
    for (int frame = 0; frame < 60 * 13; ++frame) breathe();
    int idleDrawn = 0;
    for (int frame = 0; frame < 36; ++frame) idleDrawn += breathe() ? 1 : 0;
    EXPECT_EQ(idleDrawn, 3);
}

TEST_F(GlRendererTest, RecordingAndComparingAFrameAllocatesNothingOnceWarm) {
    BuildScene();
    TestCanvas canvas;
    CaptionsCanvas captions;
    for (int frame = 0; frame < 5; ++frame) Render();
    // Frames equal to the one on screen make no GL draws, so every allocation counted here
    // would be the renderer's own (the GL driver allocates inside its draws).
    AllocationCounter::Reset();
    AllocationCounter::Start();
    for (int frame = 0; frame < 30; ++frame) {
        gl->RenderScene(app->world());
        gl->RenderCanvases(app->world());
    }
    AllocationCounter::Stop();
    EXPECT_TRUE(gl->stats().unchanged);
    EXPECT_EQ(AllocationCounter::Count(), 0);
}
