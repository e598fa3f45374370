/*
 * Runs tweens from a pool of reused records. Start fills a slot and adds its index and generation
 * to active_; each Update steps those entries, reading the start value once the delay is over,
 * then writing eased values until Finish writes the end value and runs the callback. Ending a
 * tween raises its slot's generation, which turns handles and list entries stale at once.
 * Callbacks may start or kill tweens in the middle of a loop, so BusyScope holds back slot reuse
 * until the outermost loop or kill is done, and Compact removes stale entries afterwards.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
TweenManager* gCurrent = nullptr;

// 1/60 s frames do not add up to a round duration in floating point; without this slack a
// tween would now and then take one frame more than asked.
constexpr double kEndSlack = 1e-6;

// NaN fails the comparison too and becomes 0.
float SanitizeSeconds(float seconds, const char* what) {
    if (seconds >= 0) return seconds;
    Log::Warning("A tween's {} must be zero or more seconds, not {}; using 0", what, seconds);
    return 0;
}
}  // namespace

// Keeps ended records intact while callbacks run. Scopes nest: a Kill inside Update raises busy_
// to 2, and only the drop back to 0 frees the waiting slots.
class TweenManager::BusyScope {
public:
    explicit BusyScope(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
    ~BusyScope() {
        if (--manager_.busy_ > 0) return;
        for (std::uint32_t index : manager_.pendingFree_) manager_.FreeSlot(index);
        manager_.pendingFree_.clear();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& manager_;
};

TweenManager::TweenManager() { gCurrent = this; }
TweenManager::~TweenManager() {
    // A newer manager may have taken over; it must stay current.
    if (gCurrent == this) gCurrent = nullptr;
}
TweenManager& TweenManager::Current() { return *gCurrent; }
bool TweenManager::HasCurrent() { return gCurrent != nullptr; }

// ---- pool ----

void TweenManager::Grow() {
    const auto first = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
    // Each chunk is its own allocation, so records never move and a Record& survives a callback
    // that starts tweens.
    chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    const std::size_t capacity = chunks_.size() * kChunkSize;
    // Sized for every slot at once, so pushing onto them never allocates later.
    free_.reserve(capacity);
    pendingFree_.reserve(capacity);
    active_.reserve(capacity);
    // Pushed from high to low, so the lowest index is handed out first.
    for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(first + i);
    if (capacity >= warnAt_) {
        Log::Warning("{} tweens are alive at once; is a tween started every frame and never killed?", live_);
        warnAt_ *= 2;
    }
}

void TweenManager::Reserve(std::size_t count) {
    while (chunks_.size() * kChunkSize < count) Grow();
}

std::uint32_t TweenManager::Acquire() {
    if (free_.empty()) Grow();
    const std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
}

// Ends the tween, and must run once per tween: a second call would lower live_ again and free the
// slot twice.
void TweenManager::Release(std::uint32_t index) {
    Record& record = At(index);
    ++record.generation;
    --live_;
    if (busy_ > 0) pendingFree_.push_back(index);
    else FreeSlot(index);
}

void TweenManager::FreeSlot(std::uint32_t index) {
    Record& record = At(index);
    // Whatever the callables captured goes now, not when the slot is next used.
    record.read.Reset();
    record.write.Reset();
    record.onComplete.Reset();
    record.target.Reset();
    DropCurve(record);
    free_.push_back(index);
}

// A reused slot can appear twice, say with generations 4 and 5; only the entry matching the record
// stays. Entries shift, so no loop may be using the list.
void TweenManager::Compact() {
    std::erase_if(active_, [this](const Entry& e) { return At(e.index).generation != e.generation; });
}

TweenManager::Record* TweenManager::Find(TweenHandle handle) const {
    // A default handle's index is above every slot and fails here.
    if (handle.index_ >= chunks_.size() * kChunkSize) return nullptr;
    Record& record = At(handle.index_);
    return record.generation == handle.generation_ ? &record : nullptr;
}

bool TweenManager::TargetAlive(const Record& record) {
    // Separates a tween started without a target from one whose target is gone.
    if (!record.hasTarget) return true;
    const Object* target = record.target.Get();
    return target && !target->IsDestroying();
}

// ---- starting and setting up ----

TweenHandle TweenManager::Start(Object* target, TweenMix mix, const TweenValue& to, float duration, TweenReader read,
                                TweenWriter write) {
    // Kills outside Update leave stale entries behind; drop them before the list has to grow,
    // unless some loop over the list is on the stack.
    if (busy_ == 0 && active_.size() == active_.capacity()) Compact();
    const std::uint32_t index = Acquire();
    // The callback and curve are not set here, since FreeSlot cleared them when the slot's last
    // tween ended.
    Record& r = At(index);
    r.target.Reset(target);
    r.hasTarget = target != nullptr;
    r.mix = mix;
    r.from = {};
    r.to = to;
    r.duration = SanitizeSeconds(duration, "duration");
    r.delayLeft = 0;
    r.elapsed = 0;
    r.ease = Ease::OutQuad;
    r.unscaled = false;
    r.paused = false;
    r.started = false;
    r.wroteInteger = false;
    r.lastInteger = 0;
    r.read = std::move(read);
    r.write = std::move(write);
    ++live_;
    active_.push_back({index, r.generation});
    return {index, r.generation};
}

// Finds an equal curve, else overwrites one without users, else appends. The new user is not
// counted here; SetEase does that.
int TweenManager::ShareCurve(const AnimationCurve& curve) {
    for (std::size_t i = 0; i < curves_.size(); ++i)
        if (curves_[i].curve == curve) return static_cast<int>(i);
    for (std::size_t i = 0; i < curves_.size(); ++i)
        if (curves_[i].users == 0) {
            curves_[i].curve.keys.assign(curve.keys.begin(), curve.keys.end());
            return static_cast<int>(i);
        }
    curves_.push_back({curve, 0});
    return static_cast<int>(curves_.size() - 1);
}

void TweenManager::DropCurve(Record& record) {
    if (record.curve < 0) return;
    --curves_[static_cast<std::size_t>(record.curve)].users;
    record.curve = -1;
}

void TweenManager::SetEase(TweenHandle handle, Ease ease) {
    if (Record* r = Find(handle)) {
        r->ease = ease;
        DropCurve(*r);
    }
}

void TweenManager::SetEase(TweenHandle handle, const AnimationCurve& curve) {
    Record* r = Find(handle);
    if (!r) return;
    if (curve.empty()) {
        Log::Error("A tween was given an easing curve without keys; it keeps easing {}",
                   r->curve < 0 ? EaseName(r->ease) : "by its earlier curve");
        return;
    }
    const int shared = ShareCurve(curve);
    DropCurve(*r);
    r->curve = shared;
    ++curves_[static_cast<std::size_t>(shared)].users;
}

void TweenManager::SetDelay(TweenHandle handle, float seconds) {
    Record* r = Find(handle);
    if (!r) return;
    if (r->started) {
        Log::Warning("A delay was set on a tween that has already begun; it is ignored");
        return;
    }
    r->delayLeft = SanitizeSeconds(seconds, "delay");
}

void TweenManager::SetUnscaled(TweenHandle handle, bool unscaled) {
    if (Record* r = Find(handle)) r->unscaled = unscaled;
}

void TweenManager::SetOnComplete(TweenHandle handle, TweenCallback&& callback) {
    if (Record* r = Find(handle)) r->onComplete = std::move(callback);
}

void TweenManager::SetPaused(TweenHandle handle, bool paused) {
    if (Record* r = Find(handle)) r->paused = paused;
}

bool TweenManager::IsActive(TweenHandle handle) const { return Find(handle) != nullptr; }

bool TweenManager::IsPlaying(TweenHandle handle) const {
    const Record* r = Find(handle);
    return r && !r->paused;
}

// ---- running ----

bool TweenManager::Begin(std::uint32_t index) {
    Record& r = At(index);
    const std::uint32_t generation = r.generation;
    // Set before the read, so a reader that completes its own tween does not send Kill back into
    // Begin.
    r.started = true;
    if (r.read) {
        r.read(r.from);
        if (r.generation != generation) return false;
    }
    // The end takes its colour from the start, or the last write would turn it black: from (1,
    // 0.5, 0, 1) to alpha 0 ends at (1, 0.5, 0, 0).
    if (r.mix == TweenMix::Alpha) r.to.v = Vector4(Vector3(r.from.v), r.to.v.w);
    return true;
}

float TweenManager::Progress(const Record& r, float t) const {
    if (r.curve < 0) return EvaluateEase(r.ease, t);
    const AnimationCurve& curve = curves_[static_cast<std::size_t>(r.curve)].curve;
    // A curve spanning 1 to 3 is read at 1.5 when t is 0.25.
    const float start = curve.startTime();
    return curve.Evaluate(start + t * (curve.endTime() - start));
}

void TweenManager::Write(Record& r, const TweenValue& value) {
    if (!r.write) return;
    if (r.mix == TweenMix::Integer) {
        // The flag lets the first value through even when it equals the initial lastInteger of 0.
        if (r.wroteInteger && r.lastInteger == value.i) return;
        r.wroteInteger = true;
        r.lastInteger = value.i;
    }
    r.write(value);
}

// Callers must hold a BusyScope; otherwise Release would clear the writer before its last use.
void TweenManager::Finish(std::uint32_t index) {
    Record& r = At(index);
    TweenCallback callback = std::move(r.onComplete);
    // Ended before the last write, so a writer that kills or completes its own tween finds it
    // gone; the slot itself waits for the busy scope, so the writer stays intact meanwhile.
    Release(index);
    // Writes the stored end value, not an eased one, so a curve that does not finish at 1 still
    // lands exactly.
    Write(r, r.to);
    if (callback) callback();
}

void TweenManager::Step(std::uint32_t index, float delta) {
    Record& r = At(index);
    // Checked before the pause, so a paused tween still ends with its target.
    if (!TargetAlive(r)) {
        Release(index);
        return;
    }
    if (r.paused || !(delta > 0)) return;

    double advance = delta;
    if (!r.started) {
        // With 0.05 left and steps of 0.02, the third step leaves -0.01, and the tween begins with
        // 0.01 already elapsed.
        r.delayLeft -= delta;
        if (r.delayLeft > 0) return;
        // The part of this frame after the delay ran out already counts.
        advance = -r.delayLeft;
        if (!Begin(index)) return;
    }
    r.elapsed += advance;
    if (r.elapsed + kEndSlack >= r.duration) {
        Finish(index);
        return;
    }

    // The duration is above zero here: a zero one has already finished above.
    const float e = Progress(r, static_cast<float>(r.elapsed / r.duration));
    TweenValue value = r.from;
    switch (r.mix) {
        // Progress outside 0 to 1 is kept: from 0 to 10 at 1.1 gives 11.
        case TweenMix::Lerp: value.v = r.from.v + (r.to.v - r.from.v) * e; break;
        case TweenMix::Slerp: value = TweenValue::Of(glm::slerp(r.from.quaternion(), r.to.quaternion(), e)); break;
        case TweenMix::Integer:
            // From 10 to 20 at 0.26 gives 10 + 3 = 13.
            value.i = r.from.i + static_cast<int>(std::lround((static_cast<double>(r.to.i) - r.from.i) * e));
            break;
        case TweenMix::Alpha: value.v.w = r.from.v.w + (r.to.v.w - r.from.v.w) * e; break;
        case TweenMix::None: return;
    }
    Write(r, value);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    BusyScope busy(*this);
    // Tweens started by callbacks below land past `count` and wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a callback that starts tweens may make active_ reallocate.
        const Entry entry = active_[i];
        const Record& r = At(entry.index);
        if (r.generation != entry.generation) continue;
        Step(entry.index, r.unscaled ? unscaledDelta : scaledDelta);
    }
    Compact();
}

// ---- killing ----

void TweenManager::Kill(TweenHandle handle, bool complete) {
    Record* r = Find(handle);
    if (!r) return;
    BusyScope busy(*this);
    if (!complete || !TargetAlive(*r)) {
        Release(handle.index_);
        return;
    }
    // A tween still waiting in its delay has not read its start, which Alpha needs for its end
    // colour.
    if (!r->started && !Begin(handle.index_)) return;
    Finish(handle.index_);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    BusyScope busy(*this);
    // A game object also matches tweens on its components; a component matches only its own.
    const auto* object = dynamic_cast<const GameObject*>(target);
    int killed = 0;
    // Tweens that completion callbacks start here are new and stay.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = active_[i];
        const Record& r = At(entry.index);
        if (r.generation != entry.generation || !r.hasTarget) continue;
        const Object* own = r.target.Get();
        if (!own) continue;
        const auto* component = object ? dynamic_cast<const Component*>(own) : nullptr;
        if (own != target && !(component && component->gameObject() == object)) continue;
        Kill(TweenHandle(entry.index, entry.generation), complete);
        ++killed;
    }
    return killed;
}

}  // namespace engine
