/*
 * Feeds hand-made SDL events to the platform layer and checks what the game sees of them: touches,
 * keys, pausing and the screen size. An event goes in through the event handler or the poll, and
 * input shows up only after the next input frame begins, so the tests alternate the two. Window
 * sizes and mouse places are in window points with the origin at the top, while the game gets
 * drawable pixels measured from the bottom left of the picture. The picture is a 720 by 1280 shape
 * fitted into the drawable, which a table test checks by itself.
 */
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// An offscreen window; events are fed straight to HandleEvent, as SDL would deliver them.
struct SdlPlatformTest : ::testing::Test {
    void SetUp() override {
        auto platform = CreateSdlPlatform({.width = 360, .height = 640, .msaaSamples = 0, .offscreen = true});
        // Skipping in the set-up keeps the test body from running, so no test meets the null
        // pointers below.
        if (!platform) GTEST_SKIP() << "no GL context could be created (SDL offscreen driver or a display is needed)";
        // The plain pointer is taken before ownership moves into the application, and stays valid
        // as long as the application keeps the platform.
        sdl = platform.get();
        app = std::make_unique<Application>(std::move(platform));
    }
    // The sound's pause flag is static and outlives the application, so a test that ends paused
    // would otherwise hand it on to the next.
    void TearDown() override { AudioListener::SetPaused(false); }

    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events use different members of the SDL union, so the fields to fill
        // depend on the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        sdl->HandleEvent(*app, e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        sdl->HandleEvent(*app, e);
    }

    SdlPlatform* sdl = nullptr;
    std::unique_ptr<Application> app;
};

}  // namespace

// The 360 by 640 window has the same shape as the picture, so there are no bars and the screen is
// the whole drawable.
TEST_F(SdlPlatformTest, ScreenSizeFollowsTheDrawable) {
    EXPECT_GT(sdl->drawableWidth(), 0);
    EXPECT_EQ(Input::screenWidth, sdl->drawableWidth());
    EXPECT_EQ(Input::screenHeight, sdl->drawableHeight());
}

TEST_F(SdlPlatformTest, LeftMouseDragIsTheFirstTouchWithTheOriginBottomLeft) {
    // Drawable pixels per window point, which is above 1 on a HiDPI display.
    const float scale = static_cast<float>(sdl->drawableHeight()) / 640.0f;
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100 * scale);
    // The event counts y from the top and the game from the bottom: 40 below the top edge is 600
    // above the bottom one.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, (640 - 40) * scale);

    Mouse(SDL_MOUSEMOTION, 130, 40);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30 * scale);

    Mouse(SDL_MOUSEBUTTONUP, 130, 40);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Mouse(SDL_MOUSEMOTION, 200, 40);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "moving without the button held is no touch";
}

TEST_F(SdlPlatformTest, MouseEventsMadeFromRealTouchesAreIgnored) {
    // SDL can send a mouse event as well for a finger on the screen, marked with this id. Taking
    // both would make two touches out of one.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    sdl->HandleEvent(*app, finger);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The game sees a small number of its own and not SDL's finger id of 77.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Finger places run from 0 to 1 from the top, so 0.25 becomes 0.75 of the height from the
    // bottom.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 0.75f * static_cast<float>(sdl->drawableHeight()));
}

TEST_F(SdlPlatformTest, FocusLossPausesTheLoopAndTheSoundUntilFocusReturns) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(app->paused());
    EXPECT_TRUE(AudioListener::paused());
    // The first frame may still report the drag as ended; by the second it must be gone.
    Input::BeginFrame();
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "a drag cut off by the focus loss ends";

    // Focus comes back while the window is still minimised, so regaining focus alone must not
    // resume.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(app->paused()) << "still minimised";
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(app->paused()) << "back in front, the run waits for the player";
    app->Redraw();
    bool covered = false;
    // Looks through the recorded draw commands for the caption, so the cover is checked without
    // reading pixels.
    for (const auto& command : app->renderer().canvasDrawList().commands())
        if (command.kind == DrawList2D::Kind::Text &&
            app->renderer().canvasDrawList().TextOf(app->renderer().canvasDrawList().text(command)) == Application::pausedCaption)
            covered = true;
    EXPECT_TRUE(covered) << "a paused frame is drawn with its cover and caption";

    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    EXPECT_FALSE(app->paused());
    EXPECT_FALSE(AudioListener::paused());
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "the click that resumes is no tap on the game";
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    app->Redraw();
    // The test puts no text of its own on the canvas, so any text found here would belong to the
    // cover.
    for (const auto& command : app->renderer().canvasDrawList().commands())
        EXPECT_NE(command.kind, DrawList2D::Kind::Text) << "the cover is gone";
}

// Like the click, the key is used up by resuming: the loop runs again, but the game sees no key
// press.
TEST_F(SdlPlatformTest, AKeyResumesAsWell) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(app->paused());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    sdl->HandleEvent(*app, key);
    EXPECT_FALSE(app->paused());
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "the key that resumes does nothing else";
}

TEST_F(SdlPlatformTest, CloseQuitsAndEscapeReachesTheGame) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    sdl->HandleEvent(*app, key);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(app->quitRequested());
    // Once quitting has been requested, polling returns false, which tells the caller to stop.
    EXPECT_FALSE(sdl->PollEvents(*app));
}

// The picture keeps its shape and is centred. For 1200 by 700 the width is 700 * 720 / 1280 =
// 393.75, rounded to 394, and the left bar is (1200 - 394) / 2 = 403. An odd remainder rounds
// down: (3840 - 1215) / 2 gives 1312. An empty drawable still yields 1 by 1, so the size is never
// zero.
TEST(FitAspect, ThePortraitPictureFillsAsMuchOfTheDrawableAsItsShapeAllows) {
    struct Case {
        const char* what;
        int width, height;
        PixelRect expected;
    };
    const Case cases[] = {
        {"the reference window", 720, 1280, {0, 0, 720, 1280}},
        {"a HiDPI portrait window (drawable at twice the points)", 1440, 2560, {0, 0, 1440, 2560}},
        {"landscape: bars left and right", 1200, 700, {403, 0, 394, 700}},
        {"square", 800, 800, {175, 0, 450, 800}},
        {"a tall phone: bars above and below", 720, 1600, {0, 160, 720, 1280}},
        {"tiny", 90, 100, {17, 0, 56, 100}},
        {"a 4K screen", 3840, 2160, {1312, 0, 1215, 2160}},
        {"nothing at all", 0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect fit = FitAspect(c.width, c.height, 720, 1280);
        EXPECT_EQ(fit, c.expected) << fit.x << "," << fit.y << " " << fit.width << "x" << fit.height;
    }
    EXPECT_EQ(FitAspect(1200, 700, 0, 1280), (PixelRect{0, 0, 1200, 700})) << "no shape: the whole drawable";
}

TEST_F(SdlPlatformTest, EveryResizeFitsThePictureAtOnceAndPointersLandOnIt) {
    for (const auto& [w, h] : {std::pair{600, 350}, std::pair{400, 400}, std::pair{360, 640}}) {
        SDL_SetWindowSize(sdl->window(), w, h);
        // The resize reaches the platform through the poll, and the new picture must be in place
        // when it returns.
        EXPECT_TRUE(sdl->PollEvents(*app));
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        const PixelRect expected = FitAspect(sdl->drawableWidth(), sdl->drawableHeight(), 720, 1280);
        EXPECT_EQ(Screen::picture(), expected);
        EXPECT_EQ(Screen::drawableWidth(), sdl->drawableWidth());
        // The game's screen size is that of the picture, without the bars.
        EXPECT_EQ(Input::screenWidth, expected.width);
        EXPECT_EQ(Input::screenHeight, expected.height);
    }
    // Landscape again: a press at the window's centre is the picture's centre, one on the left
    // bar lies left of the picture.
    SDL_SetWindowSize(sdl->window(), 600, 350);
    sdl->PollEvents(*app);
    const float scale = static_cast<float>(sdl->drawableHeight()) / 350.0f;
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 175);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Rounding the picture and its bar to whole pixels can shift the centre a little, so one
    // window point of difference is allowed.
    EXPECT_NEAR(Input::GetTouch(0).position.x, static_cast<float>(Input::screenWidth) / 2, scale);
    EXPECT_NEAR(Input::GetTouch(0).position.y, static_cast<float>(Input::screenHeight) / 2, scale);
    // At one pixel per point the picture is 197 wide and starts at 201, so a pointer at 10 lands
    // at -191. The drag goes on outside the picture and isn't clamped to its edge.
    Mouse(SDL_MOUSEMOTION, 10, 175);
    Input::BeginFrame();
    EXPECT_LT(Input::GetTouch(0).position.x, 0) << "the bar is outside the picture";
    Mouse(SDL_MOUSEBUTTONUP, 10, 175);
}

TEST_F(SdlPlatformTest, LeavingFullscreenGivesTheWindowItsSizeBack) {
    // A size other than the fixture's 360 by 640, so that coming back to the starting size can't
    // pass for restoring this one.
    SDL_SetWindowSize(sdl->window(), 300, 500);
    sdl->PollEvents(*app);
    sdl->SetFullscreen(true);
    sdl->PollEvents(*app);
    EXPECT_TRUE(sdl->fullscreen());
    EXPECT_EQ(Screen::picture(), FitAspect(sdl->drawableWidth(), sdl->drawableHeight(), 720, 1280))
        << "the picture follows the fullscreen drawable";
    sdl->SetFullscreen(false);
    sdl->PollEvents(*app);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl->window(), &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 500);
    EXPECT_EQ(Screen::picture(), FitAspect(sdl->drawableWidth(), sdl->drawableHeight(), 720, 1280));
}
