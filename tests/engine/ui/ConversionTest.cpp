/*
 * Checks the conversions between world, screen and canvas positions when a canvas is seen through
 * its own camera. The fixture hangs the canvas on a turned orthographic camera far from the origin
 * and adds a second camera for the level. Tests compare conversions with what an overlay canvas on
 * a 720 by 1280 screen would give, send points from one camera's view to the other, and repeat the
 * check with no camera. Placement is brought up to date by UpdatePlacement, which the tests call
 * after changing what it depends on. The last test compares an updated placement with a freshly
 * made one.
 */
#include "UiFixture.h"

#include "engine/render/Camera.h"

#include <functional>
#include <vector>

namespace uitest {
namespace {

using engine::Camera;

/// The fixture's canvas seen through an orthographic UI camera far from the level and turned,
/// as the game's UI camera may be.
struct ConversionTest : UiFixture {
    Camera* uiCamera = nullptr;
    Camera* mainCamera = nullptr;

    ConversionTest() {
        GameObject* eye = GameObject::Create("UICamera");
        eye->transform()->SetPosition({0, 1000, -50});
        // The turn keeps the canvas plane off the world axes, so code that merely drops z or
        // ignores the camera's rotation gives wrong positions.
        eye->transform()->SetEulerAngles({0, 30, 0});
        uiCamera = eye->AddComponent<Camera>();
        uiCamera->orthographic = true;
        uiCamera->orthographicSize = 5;
        uiCamera->depth = 10;
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = uiCamera;
        canvas->planeDistance = 100;

        GameObject* main = GameObject::Create("MainCamera");
        main->transform()->SetPosition({0, 5, -10});
        mainCamera = main->AddComponent<Camera>();
        // Comes last because it reads the camera and canvas settings made above. Tests can then
        // convert points without running a frame first.
        canvas->UpdatePlacement();
    }
};

TEST_F(ConversionTest, NodesSeenThroughTheUICameraAreWhereAnOverlayWouldPutThem) {
    RectTransform* button = Node("Button", {100, 200}, {50, 50});
    button->gameObject()->AddComponent<Image>();

    EXPECT_EQ(canvas->eventCamera(), uiCamera);
    const Vector2 centre = EventSystem::ScreenCenterOf(*button);
    // The screen's centre plus the button's offset: 360 + 100 = 460 and 640 + 200 = 840. The small
    // tolerances allow for rounding on the way through the distant, turned camera.
    EXPECT_NEAR(centre.x, 460, 0.05f);
    EXPECT_NEAR(centre.y, 840, 0.05f);
    EXPECT_EQ(EventSystem::TopmostAt({460, 840}), button->gameObject());
    // 30 pixels right of the centre is outside, as the button reaches only 25 pixels to each side.
    EXPECT_EQ(EventSystem::TopmostAt({490, 840}), nullptr);

    app.Advance(1);
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const Rect onScreen = ScreenRectOf(quads[0].transform, quads[0].rect);
    // The drawn quad must agree with the hit test: its left edge is 460 - 25 = 435 and its lower
    // edge 840 - 25 = 815.
    EXPECT_NEAR(onScreen.x, 435, 0.05f);
    EXPECT_NEAR(onScreen.y, 815, 0.05f);
    EXPECT_NEAR(onScreen.width, 50, 0.05f);

    Vector2 local{};
    // The way back: the same screen point, read in the root's own space, returns the offset the
    // button was placed with.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {460, 840}, uiCamera, local));
    EXPECT_NEAR(local.x, 100, 0.05f);
    EXPECT_NEAR(local.y, 200, 0.05f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*button, {470, 850}, uiCamera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*button, {470, 870}, uiCamera));
}

// Makes a round trip through both cameras. The main camera turns a world point into a screen
// point, the UI camera turns that into a position on the canvas, and a coin placed there must
// appear at the same screen point. Passing the same camera to both steps would not give this.
TEST_F(ConversionTest, ACoinCanBePlacedOnTheCanvasOverAThreeDimensionalObject) {
    // One point lies straight ahead of the main camera; the others are off to both sides and at
    // other depths.
    for (const Vector3 world : {Vector3{0, 5, 10}, Vector3{2, 6, 20}, Vector3{-3, 4, 8}}) {
        SCOPED_TRACE(testing::Message() << world.x << ", " << world.y << ", " << world.z);
        const Vector2 screen = RectTransformUtility::WorldToScreenPoint(mainCamera, world);
        Vector2 local{};
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, screen, uiCamera, local));
        RectTransform* coin = Node("Coin", local, {20, 20});
        const Vector2 shown = EventSystem::ScreenCenterOf(*coin);
        EXPECT_NEAR(shown.x, screen.x, 0.05f);
        EXPECT_NEAR(shown.y, screen.y, 0.05f);
    }
    // A fixed check beside the round trip, which would also pass if the screen point itself were
    // wrong. This point is on the main camera's axis and must land at the screen's centre.
    const Vector2 ahead = RectTransformUtility::WorldToScreenPoint(mainCamera, {0, 5, 10});
    EXPECT_NEAR(ahead.x, 360, 1e-3f);
    EXPECT_NEAR(ahead.y, 640, 1e-3f);
}

TEST_F(ConversionTest, WithoutACameraScreenPixelsAreWorldUnits) {
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    // The fixture placed the canvas for its camera, so the new mode needs a new placement before
    // positions mean anything.
    canvas->UpdatePlacement();
    // worldCamera is still set, but an overlay must not use it.
    EXPECT_EQ(canvas->eventCamera(), nullptr);
    RectTransform* node = Node("Node", {-100, 50}, {40, 40});
    // With no camera the world position already is the screen point: 360 - 100 = 260 and 640 + 50
    // = 690.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, node->position()), (Vector2{260, 690}));
    Vector2 local{};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*node, {270, 700}, nullptr, local));
    // The result is relative to the node and not to the canvas: 270 - 260 = 10 and 700 - 690 = 10.
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, 10, 1e-4f);
}

TEST_F(ConversionTest, APlacementFollowsEveryChangeOfWhatItDependsOn) {
    // Each change, made after a placement, must give the placement a canvas placed for the first
    // time in the same state gets.
    GameObject* rig = GameObject::Create("Rig");
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The changes pile up, as no case undoes the one before it. The order matters, therefore: the
    // cases after the switch to perspective are also tested in perspective, and switching off the
    // scaler and the camera comes last.
    const std::vector<Case> cases = {
        {"the screen resized", [] { engine::Input::screenWidth = 1080; }},
        {"the camera moved", [&] { uiCamera->transform()->SetPosition({5, 990, -40}); }},
        {"the camera's parent turned",
         [&] {
             // Reparenting is settled by a placement of its own. What remains to be noticed is the
             // turn of the rig, which leaves the camera's local values untouched.
             uiCamera->transform()->SetParent(rig->transform());
             canvas->UpdatePlacement();
             rig->transform()->SetEulerAngles({0, 10, 0});
         }},
        {"the camera zoomed", [&] { uiCamera->orthographicSize = 7; }},
        {"the camera changed to perspective", [&] { uiCamera->orthographic = false; }},
        {"the camera's view widened",
         [&] {
             // Settles the perspective view first, so that the field of view is the only thing
             // changed since the last placement.
             uiCamera->orthographic = false;
             canvas->UpdatePlacement();
             uiCamera->fieldOfView = 75;
         }},
        {"the plane moved away", [&] { canvas->planeDistance = 150; }},
        {"the scaler matches the height", [&] { scaler->matchWidthOrHeight = 1; }},
        {"the canvas was moved", [&] { root->SetLocalPosition({1, 2, 3}); }},
        {"the canvas was resized", [&] { root->SetSizeDelta({10, 10}); }},
        {"the scaler was switched off", [&] { scaler->SetEnabled(false); }},
        {"the camera was switched off", [&] { uiCamera->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Without this placement the next one might be made anew for some earlier reason and hide
        // that this change goes unnoticed.
        canvas->UpdatePlacement();
        c.make();
        canvas->UpdatePlacement();

        // The reference has never been placed, so it has no earlier result to hold on to. It gets
        // the same settings and must arrive at the same placement.
        GameObject* fresh = GameObject::CreateWith<RectTransform>("Fresh");
        Canvas* reference = fresh->AddComponent<Canvas>();
        reference->renderMode = canvas->renderMode;
        reference->worldCamera = canvas->worldCamera;
        reference->planeDistance = canvas->planeDistance;
        // A scaler that is switched off must count as none at all, so the reference then goes
        // without one.
        if (scaler->enabled()) {
            auto* same = fresh->AddComponent<CanvasScaler>();
            same->uiScaleMode = scaler->uiScaleMode;
            same->referenceResolution = scaler->referenceResolution;
            same->matchWidthOrHeight = scaler->matchWidthOrHeight;
            same->scaleFactor = scaler->scaleFactor;
        }
        reference->UpdatePlacement();
        // Exact equality is meant: both canvases work from the same inputs and must reach the same
        // numbers.
        EXPECT_EQ(canvas->canvasToScreen(), reference->canvasToScreen());
        EXPECT_EQ(canvas->pixelScale(), reference->pixelScale());
        // The cases that move and resize the root by hand are decided here. The untouched
        // reference shows where the root belongs, so the placement has to overwrite such edits.
        EXPECT_EQ(root->position(), AsRect(fresh->transform())->position());
        EXPECT_EQ(root->sizeDelta(), AsRect(fresh->transform())->sizeDelta());
        engine::Destroy(fresh);
    }
}

}  // namespace
}  // namespace uitest
