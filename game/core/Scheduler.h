// The game's timer service: callbacks after a number of ticks (frame timers), after an amount
// of scaled game time (time timers), and on every tick (updaters). `Main` ticks the instance
// once per frame, so one tick is one frame. Views, widgets and the ad glue use it to defer work
// without being scene components. Entries outlive scene loads: whoever registers removes its
// entries when it closes or is destroyed.
#pragma once

#include "game/core/Callback.h"

#include <cstdint>
#include <vector>

using OnScheduler = Extend::Event::Callback<>;

/// One frame timer.
struct FrameScheduler {
    std::uint32_t ID = 0;
    std::uint32_t Frame = 0;      // interval in ticks
    std::uint32_t RealFrame = 0;  // tick at which it is due
    bool IsLoop = false;
    OnScheduler Callback;
};

/// One time timer; times are scaled game seconds since start.
struct TimeScheduler {
    std::uint32_t ID = 0;
    float RealTime = 0;  // game time at which it is due
    float Time = 0;      // interval in seconds
    bool IsLoop = false;
    OnScheduler Callback;
};

class Scheduler final {
public:
    /// The game's scheduler. Other instances serve tests.
    [[nodiscard]] static Scheduler& Instance();

    Scheduler();

    /// One tick: due frame timers (newest first), then due time timers (newest first), then
    /// every updater in registration order. A callback may add or remove entries, its own too.
    void Update();

    /// Due `frame` ticks from now (0 and 1 both mean the next tick). No duplicate check.
    void AddFrame(std::uint32_t frame, bool loop, const OnScheduler& callback);
    /// Removes the earliest registered frame timer with an equal callback.
    void RemoveFrame(const OnScheduler& callback);

    /// Due `time` seconds of game time from now; ignored when an equal timer (same callback,
    /// interval and loop flag) is already registered.
    void AddTimer(float time, bool loop, const OnScheduler& callback);
    [[nodiscard]] bool IsAddTimer(float time, bool loop, const OnScheduler& callback) const;
    /// Removes the earliest registered time timer with an equal callback.
    void RemoveTimer(const OnScheduler& callback);

    /// Runs `callback` on every tick; duplicates run once per registration.
    void AddUpdator(const OnScheduler& callback);
    void RemoveUpdator(const OnScheduler& callback);

private:
    void UpdateFrameScheduler();
    void UpdateTimeScheduler();
    void UpdateUpdator();

    static constexpr std::size_t kInitialRoom = 256;
    std::vector<FrameScheduler> _frameDelegates;
    std::vector<TimeScheduler> _timeSchedulers;
    std::vector<OnScheduler> _updateScheduler;
    std::uint32_t _curFrame = 0;
    std::uint32_t _curAllotID = 0;
};
