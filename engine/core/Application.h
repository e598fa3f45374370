// Owns the engine's services and runs the frame loop. One application exists at a time; tests
// create one per case, headless, with a fixed 1/60 s frame.
#pragma once

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class RoutineScheduler;
class TweenManager;
class PhysicsWorld;
class SceneManager;

class Application {
public:
    /// Null platform means headless; null renderer means the null renderer.
    explicit Application(std::unique_ptr<Platform> platform = nullptr, std::unique_ptr<Renderer> renderer = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] static Application& Current();
    [[nodiscard]] static bool HasCurrent();

    [[nodiscard]] World& world() { return *world_; }
    [[nodiscard]] Platform& platform() { return *platform_; }
    [[nodiscard]] Renderer& renderer() { return *renderer_; }
    void SetRenderer(std::unique_ptr<Renderer> renderer);

    /// Runs one frame of `unscaledDelta` real seconds, in the engine's frame order.
    void Frame(float unscaledDelta);
    /// Runs frames until Quit() or until `maxFrames` frames have run (negative: no limit), then
    /// delivers the quit notice. Returns the number of frames run.
    int Run(int maxFrames = -1);
    /// Runs `frames` headless frames of the platform's fixed length without the quit notice.
    void Advance(int frames);
    /// Runs frames until `seconds` of unscaled time have passed.
    void AdvanceSeconds(float seconds);

    /// Asks the loop to end after the current frame.
    static void Quit();
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    /// Sends the quit notice to every component once (Run does this itself).
    void DeliverQuit();

    /// Focus loss and minimising pause the whole loop and tell every component; the frame is
    /// then drawn with a dimmed cover captioned `pausedCaption`.
    void SetPaused(bool paused);
    /// Draws the frame as it stands, without advancing anything (a paused window).
    void Redraw();
    [[nodiscard]] bool paused() const { return paused_; }
    void SetFocused(bool focused);

    /// What the cover of a paused frame says.
    static inline std::string pausedCaption = "paused";
    /// Frames per second the windowed loop aims at; -1 for as fast as possible.
    static inline int targetFrameRate = -1;
    /// Upper bound of fixed steps in one frame, so a slow frame cannot spiral.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    /// Called at the start of every frame, before input is read (scripted input, the bot).
    std::function<void()> beforeFrame;

private:
    void RunFixedSteps();

    std::unique_ptr<World> world_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SceneManager> scenes_;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool paused_ = false;
};

}  // namespace engine
