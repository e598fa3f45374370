/*
 * Runs the game in an SDL window: it opens the window and GL context, keeps the frame clock and
 * turns SDL events into calls on Input, the application and the renderer. CreateSdlPlatform hands
 * out an object only after Open has succeeded, so the other methods can count on a window.
 * PollEvents drains the queue through HandleEvent, then checks the drawable's size again. Focus,
 * minimising and the wait for a resuming press are shared state: SetBackground sets the pause and
 * ResumeOnPress lifts it.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/ApplicationInfo.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {

// Returns -1 for keys the game is not told about, which HandleEvent then drops. SDL's codes for
// letters and digits are their ASCII values, lower case for letters, so those pass through
// unchanged.
int TranslateKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: break;
    }
    // The function keys are consecutive in both numberings, so an offset is enough: F11 is 10 past
    // F1 and becomes 292.
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode::F1 + (key - SDLK_F1);
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key);
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int>(key);
    return -1;
}

}  // namespace

SdlPlatform::SdlPlatform(const WindowOptions& options) : options_(options) {}

// Undoes Open in reverse: the context goes before its window, and the window before the video
// subsystem. Each step is guarded because Open can fail at any stage and leave the rest unset.
SdlPlatform::~SdlPlatform() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Subsystems are reference counted; the flag makes sure only a reference this object took is
    // given back.
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Whatever runs next without a window sees the reference screen again.
    if (window_) Screen::Reset();
}

std::unique_ptr<SdlPlatform> CreateSdlPlatform(const WindowOptions& options) {
    // The constructor is private and open to this friend, which std::make_unique is not. If Open
    // fails, the destructor releases whatever it had already created.
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options));
    if (!platform->Open()) return nullptr;
    return platform;
}

bool SdlPlatform::Open() {
    // The hint has to be set before the video subsystem starts, because the driver is chosen then.
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const ApplicationInfo& info = GetApplicationInfo();
    // SDL names the X11 window class and the sound stream after it; the class is what a
    // desktop matches the launcher's entry by.
    if (!info.name.empty()) SDL_SetHint(SDL_HINT_APP_NAME, info.name.c_str());
    // Real touches arrive as touch events; mice must not be turned into touches as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error("Platform: cannot open a display ({}); run headless or under xvfb-run", SDL_GetError());
        return false;
    }
    videoInitialised_ = true;
    // One extra reference keeps video (and the GL driver it loads) up for the life of the process:
    // reloading Mesa for every window is slow, and a driver unloaded early hides its allocations
    // from the leak checker.
    static const bool videoPinned = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)videoPinned;

    // GL attributes apply to windows and contexts created afterwards, so they must all be set
    // before the loop below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options_.offscreen) flags |= SDL_WINDOW_HIDDEN;

    const std::string& title = options_.title.empty() ? info.windowTitle : options_.title;
    // Multisampling is a nicety: retry without it before giving up on the window.
    for (int samples : {options_.msaaSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        // The pixel format, samples included, is fixed when a window is created, so the retry
        // needs a new window and not just a new context.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        // With no samples requested the first pass was already the plain one, and a second would
        // only repeat it. A request for 4 tries 4, then 0.
        if (samples == 0) break;
    }
    if (!window_ || !context_) {
        Log::Error("Platform: cannot create a window with an OpenGL 3.3 core context ({})", SDL_GetError());
        return false;
    }
    // The version is coded as major * 10 + minor, so 3.3 reads as 33. Asking needs a current
    // context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        Log::Error("Platform: OpenGL 3.3 is needed, the driver offers {}.{}", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        return false;
    }
    if (SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0) != 0 && options_.vsync)
        Log::Warning("Platform: vsync is not available ({}); frames are paced by the clock", SDL_GetError());

    fullscreen_ = options_.fullscreen;
    // Recorded even when starting in fullscreen, so that leaving it has a size to go back to.
    windowedWidth_ = options_.width;
    windowedHeight_ = options_.height;
    clockStart_ = SDL_GetPerformanceCounter();
    clockFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    // Fills in the drawable size that the log line reports, and fits the picture before the first
    // frame.
    UpdateDrawableSize();
    Log::Info("Platform: {} window {}x{} pixels, GL {}", SDL_GetCurrentVideoDriver(), drawableWidth_, drawableHeight_,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

// The result comes from Screen::Fit, so it is also true when the picture or Input's screen size
// had to be corrected.
bool SdlPlatform::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    return Screen::Fit(drawableWidth_, drawableHeight_, options_.aspectWidth, options_.aspectHeight);
}

// Example: a 400 x 300 point window with an 800 x 600 drawable and a 9:16 picture has the picture
// 338 wide at x = 231. The window point (200, 75) becomes (400 - 231, 600 - 150) = (169, 450).
Vector2 SdlPlatform::ToPicture(float windowX, float windowY) const {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Window points to drawable pixels (more of them on HiDPI screens), origin at the bottom
    // left, then from the picture's corner: a press on a bar lies outside the picture.
    const float x = windowX * static_cast<float>(drawableWidth_) / static_cast<float>(std::max(windowW, 1));
    const float y = static_cast<float>(drawableHeight_) -
                    windowY * static_cast<float>(drawableHeight_) / static_cast<float>(std::max(windowH, 1));
    const PixelRect& picture = Screen::picture();
    return {x - static_cast<float>(picture.x), y - static_cast<float>(picture.y)};
}

double SdlPlatform::Now() {
    // The counters are subtracted as integers first; converting them separately could lose the
    // small differences between frames.
    return static_cast<double>(SDL_GetPerformanceCounter() - clockStart_) / clockFrequency_;
}

void SdlPlatform::Present() { SDL_GL_SwapWindow(window_); }

void SdlPlatform::SetFullscreen(bool fullscreen) {
    // Saved only on the way in. Asking for fullscreen twice would otherwise record the screen's
    // size as the windowed one.
    if (fullscreen && !fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Platform: cannot switch fullscreen ({})", SDL_GetError());
        return;
    }
    // Reached only after SDL accepted the switch, so a failed attempt leaves the flag true to the
    // window and the next F11 tries the same change again.
    fullscreen_ = fullscreen;
    // Some window systems leave the window at the screen's size when it leaves fullscreen.
    if (!fullscreen && windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    UpdateDrawableSize();
}

// Focus loss and minimising both lead here and often come together, so going to the background
// twice must do no harm. Held input is released even when pausing on focus loss is turned off.
void SdlPlatform::SetBackground(Application& app, bool background) {
    if (background) {
        // A drag that was going on when the window went away never gets its button-up.
        Input::ReleaseAll();
        if (mouseHeld_) SDL_CaptureMouse(SDL_FALSE);
        mouseHeld_ = false;
    }
    if (!options_.pauseOnFocusLoss) return;
    if (background) {
        // Cancels a resume still being waited for when the window goes away again; the player has
        // to bring it back to the front before a press counts.
        awaitingResume_ = false;
        app.SetPaused(true);
        AudioListener::SetPaused(true);
    } else if (app.paused()) {
        // Back in front, the player first sees where the run stands: a click or a key goes on.
        awaitingResume_ = true;
    }
}

// Returns true when the press was spent on resuming, so that callers stop there and the game never
// sees it.
bool SdlPlatform::ResumeOnPress(Application& app) {
    if (!awaitingResume_) return false;
    awaitingResume_ = false;
    app.SetPaused(false);
    AudioListener::SetPaused(false);
    return true;
}

// Maps SDL's arbitrary finger ids to small slot numbers that stay fixed while a finger is down. If
// fingers A and B hold slots 0 and 1 and A lifts, the next finger takes 0 while B keeps 1. An
// eleventh finger gets -1, and so do its later motion and release, since only a touch-down may
// allocate.
int SdlPlatform::TouchSlot(std::int64_t sdlFinger, bool allocate) {
    for (int i = 0; i < kMaxTouches; ++i)
        if (touchUsed_[i] && touchSlots_[i] == sdlFinger) return i;
    if (!allocate) return -1;
    for (int i = 0; i < kMaxTouches; ++i)
        if (!touchUsed_[i]) {
            touchUsed_[i] = true;
            touchSlots_[i] = sdlFinger;
            return i;
        }
    return -1;
}

bool SdlPlatform::PollEvents(Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(app, event);
    // Catches size changes that came without an event, once the queue is empty.
    UpdateDrawableSize();
    return !app.quitRequested();
}

void SdlPlatform::HandleEvent(Application& app, const SDL_Event& event) {
    auto toPixels = [&](float x, float y) { return ToPicture(x, y); };
    switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // Refitted at once and not left to the end of the poll, so pointer events
                    // later in the same queue are mapped with the new size.
                    UpdateDrawableSize();
                    app.renderer().Invalidate();
                    break;
                // The window system may have dropped the picture of a covered or hidden window.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN: app.renderer().Invalidate(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    app.SetFocused(false);
                    SetBackground(app, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    app.SetFocused(true);
                    // Focus can return while the window is still minimised. This case and the
                    // restore case each check the other's flag, so whichever event comes last
                    // brings the game to the front.
                    if (!minimised_) SetBackground(app, false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    SetBackground(app, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    app.renderer().Invalidate();
                    if (focused_) SetBackground(app, false);
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // The press that resumes is not also a tap on the game.
            if (ResumeOnPress(app)) break;
            // Tested after the resume check, so any mouse button can resume but only the left one
            // plays.
            if (event.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = true;
            // Keeps the drag alive when the cursor leaves the window mid-swipe.
            SDL_CaptureMouse(SDL_TRUE);
            // The mouse reports as pointer 0, the number the first touch slot uses too.
            Input::SetPointer(0, true, toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only during a drag; there is no hovering pointer.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            Input::SetPointer(0, true, toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is dropped: the press may have been spent on
            // resuming, or the drag ended when the window went to the background.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            SDL_CaptureMouse(SDL_FALSE);
            Input::SetPointer(0, false, toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger that resumes gets no slot, so the rest of its gesture finds none and is
            // ignored as well.
            if (event.type == SDL_FINGERDOWN && ResumeOnPress(app)) break;
            const bool down = event.type != SDL_FINGERUP;
            const int slot = TouchSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            int windowW = 1, windowH = 1;
            SDL_GetWindowSize(window_, &windowW, &windowH);
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // points before the conversion shared with the mouse.
            const Vector2 position = ToPicture(event.tfinger.x * static_cast<float>(windowW), event.tfinger.y * static_cast<float>(windowH));
            Input::SetPointer(slot, down, position);
            // Freed only after the release has been reported under this slot; from here the next
            // finger may take it.
            if (!down) touchUsed_[slot] = false;
            break;
        }
        case SDL_KEYDOWN: {
            // Repeats are rejected first, so a key held down since before the pause cannot resume
            // the game by itself.
            if (event.key.repeat || ResumeOnPress(app)) break;
            const int key = TranslateKey(event.key.keysym.sym);
            // F11 is handled here and still passed on to Input like other keys.
            if (key == KeyCode::F11) SetFullscreen(!fullscreen_);
            if (key >= 0) Input::PressKey(key);
            break;
        }
        default: break;
    }
}

}  // namespace engine
