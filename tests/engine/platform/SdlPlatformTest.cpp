/*
 * Builds SDL events by hand, passes them to the platform's HandleEvent and checks what they leave
 * behind in Input, Application and AudioListener. Mouse and finger events become visible as
 * touches after Input::BeginFrame, so a test calls it between sending an event and reading the
 * touch. Window events act at once on the pause and quit state of the application. The application
 * owns the platform, while the fixture keeps a plain pointer to it for sending events.
 */
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// An offscreen window; events are fed straight to HandleEvent, as SDL would deliver them.
struct SdlPlatformTest : ::testing::Test {
    void SetUp() override {
        auto platform = CreateSdlPlatform({.width = 360, .height = 640, .msaaSamples = 0, .offscreen = true});
        if (!platform) GTEST_SKIP() << "no GL context could be created (SDL offscreen driver or a display is needed)";
        // The pointer is taken before the move, which empties `platform`; it stays valid as long
        // as `app` lives.
        sdl = platform.get();
        app = std::make_unique<Application>(std::move(platform));
    }
    // The listener's pause flag is static, so a test that stops halfway while paused would hand it
    // on to the next one in the process.
    void TearDown() override { AudioListener::SetPaused(false); }

    // SDL_Event is a union: motion and button events keep their coordinates in different members,
    // so the type decides which one is filled.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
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

TEST_F(SdlPlatformTest, ScreenSizeFollowsTheDrawable) {
    EXPECT_GT(sdl->drawableWidth(), 0);
    EXPECT_EQ(Input::screenWidth, sdl->drawableWidth());
    EXPECT_EQ(Input::screenHeight, sdl->drawableHeight());
}

TEST_F(SdlPlatformTest, LeftMouseDragIsTheFirstTouchWithTheOriginBottomLeft) {
    // Mouse positions are in window units, touches in drawable pixels. With a drawable 1280 high
    // the scale is 2, and a click at (100, 40) becomes (200, 1200), because y is also flipped to
    // count from the bottom.
    const float scale = static_cast<float>(sdl->drawableHeight()) / 640.0f;
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100 * scale);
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
    // SDL's own finger id, 77, is not passed on; the game sees 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL gives finger positions as fractions from the top left, so 0.25 down is 0.75 up.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 0.75f * static_cast<float>(sdl->drawableHeight()));
}

TEST_F(SdlPlatformTest, FocusLossPausesTheLoopAndTheSoundUntilFocusReturns) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(app->paused());
    EXPECT_TRUE(AudioListener::paused());
    // The first frame may still report the end of the touch, so the count is read after the
    // second.
    Input::BeginFrame();
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "a drag cut off by the focus loss ends";

    // Two causes now hold the pause, and regaining focus lifts just one of them.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(app->paused()) << "still minimised";
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(app->paused());
    EXPECT_FALSE(AudioListener::paused());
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
    EXPECT_FALSE(sdl->PollEvents(*app));
}
