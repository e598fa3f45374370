// The desktop platform: an SDL2 window with an OpenGL 3.3 core context, the frame clock, and
// the translation of window, mouse, touch and keyboard events into what the engine expects.
// The left mouse button is the first touch; focus loss and minimising pause the loop until the
// window is in front again and the player clicks or presses a key; F11
// toggles fullscreen; closing the window asks the application to quit. The game's picture is
// fitted into the drawable with its own shape (Screen) again whenever the drawable's size
// changes, which is checked on every poll: a fullscreen switch can land frames after its event.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowOptions.h"

#include <array>
#include <cstdint>
#include <memory>

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlPlatform final : public Platform {
public:
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool PollEvents(Application& app) override;
    void Present() override;
    double Now() override;
    float FixedFrameTime() const override { return options_.fixedFrameTime; }

    /// Handles one event; PollEvents calls it for each pending event (tests feed their own).
    void HandleEvent(Application& app, const SDL_Event& event);

    void SetFullscreen(bool fullscreen);
    [[nodiscard]] bool fullscreen() const { return fullscreen_; }
    /// Drawable size in pixels (larger than the window's point size on HiDPI screens).
    [[nodiscard]] int drawableWidth() const { return drawableWidth_; }
    [[nodiscard]] int drawableHeight() const { return drawableHeight_; }
    [[nodiscard]] SDL_Window* window() const { return window_; }
    [[nodiscard]] const WindowOptions& options() const { return options_; }

private:
    friend std::unique_ptr<SdlPlatform> CreateSdlPlatform(const WindowOptions& options);
    explicit SdlPlatform(const WindowOptions& options);
    bool Open();
    /// True when the drawable's size changed since the last call.
    bool UpdateDrawableSize();
    [[nodiscard]] Vector2 ToPicture(float windowX, float windowY) const;
    void SetBackground(Application& app, bool background);
    /// A press while the window is back in front but still paused resumes; true when it did.
    bool ResumeOnPress(Application& app);
    int TouchSlot(std::int64_t sdlFinger, bool allocate);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInitialised_ = false;
    bool fullscreen_ = false;
    bool focused_ = true, minimised_ = false;
    bool mouseHeld_ = false;
    bool awaitingResume_ = false;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    /// The window's size in points before it went fullscreen, given back when it leaves.
    int windowedWidth_ = 0, windowedHeight_ = 0;
    std::uint64_t clockStart_ = 0;
    double clockFrequency_ = 1;
    static constexpr int kMaxTouches = 10;
    /// SDL finger id held in each touch slot; slot i is reported as finger i.
    std::array<std::int64_t, kMaxTouches> touchSlots_{};
    std::array<bool, kMaxTouches> touchUsed_{};
};

/// Opens the window and its GL context; null, with an error line saying why, when there is no
/// display or no OpenGL 3.3 core support.
[[nodiscard]] std::unique_ptr<SdlPlatform> CreateSdlPlatform(const WindowOptions& options = {});

}  // namespace engine
