// The operating-system side of the loop: events, the clock, presenting a frame. The headless
// platform has no window and feeds the input that a script queued.
#pragma once

namespace engine {

class Application;

class Platform {
public:
    virtual ~Platform() = default;
    /// Handles pending events (quit, focus, pointers); false when the application should end.
    virtual bool PollEvents(Application& app) = 0;
    virtual void Present() {}
    /// Seconds since an arbitrary start, for frame timing.
    [[nodiscard]] virtual double Now() = 0;
    /// Fixed frame length for headless runs; 0 means "measure the real time".
    [[nodiscard]] virtual float FixedFrameTime() const { return 0; }
    [[nodiscard]] virtual bool IsHeadless() const { return false; }
};

class HeadlessPlatform final : public Platform {
public:
    bool PollEvents(Application&) override { return true; }
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    float FixedFrameTime() const override { return 1.0f / 60.0f; }
    bool IsHeadless() const override { return true; }

private:
    double now_ = 0;
};

}  // namespace engine
