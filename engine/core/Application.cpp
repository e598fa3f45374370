#include "engine/core/Application.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
Application* gCurrent = nullptr;
/// Frames per second of the windowed loop after a frame left unpresented, when no target rate
/// is set (presenting is what waits for the display otherwise).
constexpr int kUnpresentedFrameRate = 60;
}

Application::Application(std::unique_ptr<Platform> platform, std::unique_ptr<Renderer> renderer)
    : world_(std::make_unique<World>()),
      platform_(platform ? std::move(platform) : std::make_unique<HeadlessPlatform>()),
      renderer_(renderer ? std::move(renderer) : std::make_unique<NullRenderer>()),
      routines_(std::make_unique<RoutineScheduler>(*world_)),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<PhysicsWorld>()),
      scenes_(std::make_unique<SceneManager>()) {
    gCurrent = this;
    Time::Reset();
    Input::Reset();
    RenderSettings::Reset();
    targetFrameRate = -1;
}

Application::~Application() {
    // Objects go first, while the services their OnDestroy handlers may call still exist.
    world_->DestroyAll();
    scenes_.reset();
    physics_.reset();
    tweens_.reset();
    routines_.reset();
    world_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

Application& Application::Current() { return *gCurrent; }
bool Application::HasCurrent() { return gCurrent != nullptr; }

void Application::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Application::Quit() {
    if (gCurrent) gCurrent->quitRequested_ = true;
}

void Application::RunFixedSteps() {
    const float fixedStep = Time::fixedDeltaTime;
    const float frameTime = Time::time, frameDelta = Time::deltaTime;
    int steps = 0;
    // A small tolerance keeps 1/60 s frames from drifting off the 0.02 s grid by rounding.
    while (fixedTime_ + fixedStep <= time_ + 1e-6 && steps < kMaxFixedStepsPerFrame) {
        fixedTime_ += fixedStep;
        Time::fixedTime = static_cast<float>(fixedTime_);
        Time::time = Time::fixedTime;
        Time::deltaTime = fixedStep;
        Time::inFixedTimeStep = true;
        world_->RunFixedUpdate();
        physics_->Step(fixedStep);
        physics_->DispatchEvents();
        routines_->ResumeFixedStep();
        Time::inFixedTimeStep = false;
        ++steps;
    }
    // Behind by more than the cap: drop the backlog rather than spiral.
    if (steps == kMaxFixedStepsPerFrame && fixedTime_ + fixedStep <= time_) fixedTime_ = time_;
    Time::time = frameTime;
    Time::deltaTime = frameDelta;
}

void Application::Frame(float unscaledDelta) {
    // The order below is the engine's contract with the game (see ARCHITECTURE.md): input,
    // fixed steps with physics and their events, Start, Update, routines, tweens, LateUpdate,
    // drawing, end-of-frame routines and the sweep of destroyed objects. Scene switches happen
    // last, when no game code is on the stack.
    if (beforeFrame) beforeFrame();

    // 1. Input.
    Input::BeginFrame();

    const float dt = std::clamp(unscaledDelta, 0.0f, Time::maximumDeltaTime);
    const float scaled = dt * std::max(Time::timeScale, 0.0f);
    unscaledTime_ += dt;
    time_ += scaled;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = static_cast<float>(unscaledTime_);
    Time::deltaTime = scaled;
    Time::time = static_cast<float>(time_);
    ++Time::frameCount;

    // 2. Fixed steps, physics, physics events.
    RunFixedSteps();

    // 3. Start, then Update.
    world_->RunStart();
    world_->RunUpdate();

    // 4. Routines waiting for the next frame or a scaled wait.
    routines_->ResumeFrame();

    // 5. Tweens.
    tweens_->Update(Time::deltaTime, Time::unscaledDeltaTime);

    // 6. LateUpdate.
    world_->RunLateUpdate();

    // 7. Drawing.
    renderer_->RenderScene(*world_);
    renderer_->RenderCanvases(*world_);
    if (renderer_->frameChanged()) platform_->Present();

    // 8. End of frame.
    routines_->ResumeEndOfFrame();
    world_->FlushDestroyed();
    scenes_->ProcessPending();
}

void Application::Advance(int frames) {
    const float step = platform_->FixedFrameTime() > 0 ? platform_->FixedFrameTime() : 1.0f / 60.0f;
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame(step);
}

void Application::AdvanceSeconds(float seconds) {
    const float step = platform_->FixedFrameTime() > 0 ? platform_->FixedFrameTime() : 1.0f / 60.0f;
    const double end = unscaledTime_ + seconds - 1e-6;
    while (unscaledTime_ < end && !quitRequested_) Frame(step);
}

int Application::Run(int maxFrames) {
    int frames = 0;
    double last = platform_->Now(), lastRedraw = -1;
    while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
        if (!platform_->PollEvents(*this)) quitRequested_ = true;
        if (quitRequested_) break;
        if (paused_) {
            // The cover goes up at once and is drawn again now and then, for window systems
            // that drop the picture of a window in the background.
            if (platform_->Now() - lastRedraw >= 0.5) {
                Redraw();
                lastRedraw = platform_->Now();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            last = platform_->Now();
            continue;
        }
        lastRedraw = -1;
        float dt = platform_->FixedFrameTime();
        if (dt <= 0) {
            // A frame that was not presented did not wait for the display either: without a
            // target rate of its own the loop then keeps to the display's usual 60 per second.
            const int rate = targetFrameRate > 0 ? targetFrameRate : renderer_->frameChanged() ? 0 : kUnpresentedFrameRate;
            if (rate > 0) {
                const double frameLength = 1.0 / rate;
                const double wait = last + frameLength - platform_->Now();
                if (wait > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(wait - 0.0005));
            }
            const double now = platform_->Now();
            dt = static_cast<float>(now - last);
            last = now;
        }
        Frame(dt);
        ++frames;
    }
    DeliverQuit();
    return frames;
}

void Application::DeliverQuit() {
    if (quitDelivered_) return;
    quitDelivered_ = true;
    world_->BroadcastQuit();
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    renderer_->SetPausedCover(paused ? pausedCaption : std::string());
    world_->BroadcastPause(paused);
}

void Application::Redraw() {
    renderer_->Invalidate();
    renderer_->RenderScene(*world_);
    renderer_->RenderCanvases(*world_);
    platform_->Present();
}

void Application::SetFocused(bool focused) { world_->BroadcastFocus(focused); }

}  // namespace engine
