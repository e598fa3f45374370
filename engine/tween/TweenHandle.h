// The value game code keeps for a running tween: a pool slot and a generation, so a handle
// whose tween has ended (completed, killed, or its target destroyed) simply reads inactive.
// Its setters chain: `tween::LocalMove(t, p, 0.1f).SetEase(Ease::Linear).OnComplete(...)`.
// Calls on an inactive handle do nothing.
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"

#include <cstdint>
#include <utility>

namespace engine {

struct AnimationCurve;

/// Completion callback; it must fit in place (a few captured pointers), see InplaceFunction.
using TweenCallback = InplaceFunction<void()>;

class TweenHandle {
public:
    TweenHandle() = default;

    /// True until the tween completes or is killed; a delayed or paused tween is active.
    [[nodiscard]] bool IsActive() const;
    /// Active and not paused.
    [[nodiscard]] bool IsPlaying() const;

    TweenHandle SetEase(Ease ease) const;
    /// Eases by `curve` over its whole time span (copied into the tween).
    TweenHandle SetEase(const AnimationCurve& curve) const;
    /// Waits `seconds` before the tween reads its start value and begins; only before it began.
    TweenHandle SetDelay(float seconds) const;
    /// Runs on unscaled time, so it moves while the time scale is 0.
    TweenHandle SetUnscaled(bool unscaled = true) const;
    /// Called once when the tween reaches its end value or is killed with completion; never
    /// when its target is destroyed first. Replaces an earlier callback.
    template <typename F>
    TweenHandle OnComplete(F&& callback) const {
        SetOnComplete(TweenCallback(std::forward<F>(callback)));
        return *this;
    }

    /// Ends the tween; with `complete` it first jumps to its end value and calls its callback.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    [[nodiscard]] std::uint32_t index() const { return index_; }
    [[nodiscard]] std::uint32_t generation() const { return generation_; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    static constexpr std::uint32_t kNone = 0xffffffffu;

    TweenHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    void SetOnComplete(TweenCallback&& callback) const;

    std::uint32_t index_ = kNone;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
