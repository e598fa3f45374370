// Owns every tween and advances them once per frame, after routines and before LateUpdate.
// Tweens live in a pool of fixed records that never move, so once the pool has grown to the
// game's busiest moment, starting and ending tweens allocates nothing.
//
// A tween is a start value read from its target when it begins (after its delay), an end value,
// a way to mix the two, and a writer that puts the mixed value back. Its target is held as a
// weak handle: when the target is destroyed the tween ends quietly, touching neither the target
// nor its completion callback. Callbacks, readers and writers may start and kill tweens freely;
// slots freed meanwhile are only reused once no tween code is on the stack.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/TweenHandle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A tweened value: vectors, quaternions (x, y, z, w) and colours (r, g, b, a) in `v`, floats in
/// `v.x`, integer counters in `i`.
struct TweenValue {
    Vector4 v{0.0f};
    int i = 0;

    [[nodiscard]] static TweenValue Of(const Quaternion& q) { return {{q.x, q.y, q.z, q.w}, 0}; }
    [[nodiscard]] Quaternion quaternion() const { return Quaternion(v.w, v.x, v.y, v.z); }
};

/// How the start and end value are mixed at a given progress.
enum class TweenMix {
    Lerp,     // every component of `v` in a straight line (positions, scales, colours, angles)
    Slerp,    // `v` as a quaternion, along the shorter arc
    Integer,  // `i`, rounded to the nearest whole number; written only when it changes
    Alpha,    // only `v.w`; the end keeps the colour read at the start
    None,     // nothing to write (a delay)
};

using TweenReader = InplaceFunction<void(TweenValue&)>;
using TweenWriter = InplaceFunction<void(const TweenValue&)>;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    [[nodiscard]] static TweenManager& Current();
    [[nodiscard]] static bool HasCurrent();

    /// Starts a tween towards `to` over `duration` seconds (the engine::tween functions call
    /// this). `target` may be null for a tween that belongs to nothing.
    TweenHandle Start(Object* target, TweenMix mix, const TweenValue& to, float duration, TweenReader read,
                      TweenWriter write);

    void SetEase(TweenHandle handle, Ease ease);
    void SetEase(TweenHandle handle, const AnimationCurve& curve);
    void SetDelay(TweenHandle handle, float seconds);
    void SetUnscaled(TweenHandle handle, bool unscaled);
    void SetOnComplete(TweenHandle handle, TweenCallback&& callback);
    void SetPaused(TweenHandle handle, bool paused);

    void Kill(TweenHandle handle, bool complete);
    /// Kills every tween of `target`; a game object's also covers tweens of its components (its
    /// transform among them). Returns how many were killed.
    int Kill(const Object* target, bool complete);

    [[nodiscard]] bool IsActive(TweenHandle handle) const;
    [[nodiscard]] bool IsPlaying(TweenHandle handle) const;
    /// Tweens started and not yet ended.
    [[nodiscard]] std::size_t ActiveCount() const { return live_; }

    /// Advances every tween: scaled ones by `scaledDelta`, unscaled ones by `unscaledDelta`.
    /// Tweens started during this call first move on the next one.
    void Update(float scaledDelta, float unscaledDelta);

    /// Makes room for `count` tweens alive at once, so that starting up to that many allocates
    /// nothing.
    void Reserve(std::size_t count);

private:
    struct Record {
        std::uint32_t generation = 1;
        Ref<Object> target;
        bool hasTarget = false;
        TweenMix mix = TweenMix::Lerp;
        TweenValue from, to;
        float duration = 0;
        float delayLeft = 0;
        double elapsed = 0;  // seconds since the delay ran out
        Ease ease = Ease::OutQuad;
        int curve = -1;  // index into curves_, or -1 to use `ease`
        bool unscaled = false;
        bool paused = false;
        bool started = false;
        bool wroteInteger = false;
        int lastInteger = 0;
        TweenReader read;
        TweenWriter write;
        TweenCallback onComplete;
    };
    /// Curves are shared by content: the game eases many tweens by the same few curves, so a
    /// tween finds its curve here instead of copying it.
    struct SharedCurve {
        AnimationCurve curve;
        int users = 0;
    };
    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };
    /// While user code runs, freed slots wait so that nothing it is part of is reused.
    class BusyScope;

    static constexpr std::uint32_t kChunkSize = 64;

    [[nodiscard]] Record& At(std::uint32_t index) const { return chunks_[index / kChunkSize][index % kChunkSize]; }
    [[nodiscard]] Record* Find(TweenHandle handle) const;
    [[nodiscard]] static bool TargetAlive(const Record& record);
    std::uint32_t Acquire();
    void Grow();
    void Release(std::uint32_t index);
    void FreeSlot(std::uint32_t index);
    void Compact();
    /// Reads the start value; false when that killed the tween.
    bool Begin(std::uint32_t index);
    void Step(std::uint32_t index, float delta);
    void Write(Record& record, const TweenValue& value);
    void Finish(std::uint32_t index);
    [[nodiscard]] float Progress(const Record& record, float t) const;
    int ShareCurve(const AnimationCurve& curve);
    void DropCurve(Record& record);

    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingFree_;
    std::vector<Entry> active_;
    std::vector<SharedCurve> curves_;
    std::size_t live_ = 0;
    std::size_t warnAt_ = 4096;
    int busy_ = 0;
};

}  // namespace engine
