// Tweens: values that glide from where they are to where they should be over a few tenths of a
// second — soldiers sliding into their slots, gates sinking, pop-ups scaling in, coins flying,
// counters counting up. This folder owns the tween pool and its per-frame update
// (TweenManager), the easings and data curves, and these functions that start tweens; it knows
// transforms and plain setters only and must not reach into UI, rendering or game code (those
// tween their own properties through the setter functions below).
//
// Each function returns a TweenHandle to chain settings on:
//     tween::LocalMove(transform(), {x, 0.5f, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([this] { ... });
// The easing is OutQuad unless set, time is scaled game time unless SetUnscaled, and the start
// value is read when the tween begins (after its delay). A tween ends exactly on its end value.
// The object passed first is the tween's target: its tweens end quietly when it is destroyed
// (no write, no callback), keep running while it is merely inactive, and tween::Kill(target)
// stops them. Callbacks should capture only what lives as long as the target.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace engine {

class Object;
class Transform;

/// How a rotation given as Euler angles travels.
enum class RotateMode {
    Fast,           // the shorter way to the end orientation, never more than half a turn
    FastBeyond360,  // each angle moves by its full difference, so 720 spins twice
};

namespace tween {

// ---- transforms (the transform is the target) ----

TweenHandle Move(Transform* transform, const Vector3& to, float duration);
TweenHandle LocalMove(Transform* transform, const Vector3& to, float duration);
TweenHandle MoveX(Transform* transform, float to, float duration);
TweenHandle MoveY(Transform* transform, float to, float duration);
TweenHandle MoveZ(Transform* transform, float to, float duration);
TweenHandle LocalMoveX(Transform* transform, float to, float duration);
TweenHandle LocalMoveY(Transform* transform, float to, float duration);
TweenHandle LocalMoveZ(Transform* transform, float to, float duration);

TweenHandle Rotate(Transform* transform, const Quaternion& to, float duration);
TweenHandle LocalRotate(Transform* transform, const Quaternion& to, float duration);
/// To Euler angles in degrees.
TweenHandle Rotate(Transform* transform, const Vector3& toDegrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform* transform, const Vector3& toDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);

/// Local scale.
TweenHandle Scale(Transform* transform, const Vector3& to, float duration);
TweenHandle Scale(Transform* transform, float uniform, float duration);

// ---- values through setters (`target` may be null: the tween then belongs to nothing) ----

/// From `from` to `to`, calling `setter(float)` every frame.
template <typename Set>
    requires std::invocable<std::decay_t<Set>&, float>
TweenHandle FloatTo(Object* target, float from, float to, float duration, Set&& setter);
/// From `getter()` (read when the tween begins) to `to`.
template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, float> &&
             std::invocable<std::decay_t<Set>&, float>
TweenHandle FloatTo(Object* target, Get&& getter, Set&& setter, float to, float duration);

/// A whole-number counter: `setter(int)` is called whenever the rounded value changes.
template <typename Set>
    requires std::invocable<std::decay_t<Set>&, int>
TweenHandle IntTo(Object* target, int from, int to, float duration, Set&& setter);
template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, int> &&
             std::invocable<std::decay_t<Set>&, int>
TweenHandle IntTo(Object* target, Get&& getter, Set&& setter, int to, float duration);

template <typename Set>
    requires std::invocable<std::decay_t<Set>&, Color>
TweenHandle ColorTo(Object* target, const Color& from, const Color& to, float duration, Set&& setter);
template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, Color> &&
             std::invocable<std::decay_t<Set>&, Color>
TweenHandle ColorTo(Object* target, Get&& getter, Set&& setter, const Color& to, float duration);
/// Only the alpha of a colour, from the colour read when the tween begins; red, green and blue
/// stay as they were then.
template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, Color> &&
             std::invocable<std::decay_t<Set>&, Color>
TweenHandle FadeTo(Object* target, Get&& getter, Set&& setter, float toAlpha, float duration);

template <typename Set>
    requires std::invocable<std::decay_t<Set>&, Vector2>
TweenHandle Vector2To(Object* target, const Vector2& from, const Vector2& to, float duration, Set&& setter);
template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, Vector2> &&
             std::invocable<std::decay_t<Set>&, Vector2>
TweenHandle Vector2To(Object* target, Get&& getter, Set&& setter, const Vector2& to, float duration);

template <typename Set>
    requires std::invocable<std::decay_t<Set>&, Vector3>
TweenHandle Vector3To(Object* target, const Vector3& from, const Vector3& to, float duration, Set&& setter);
template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, Vector3> &&
             std::invocable<std::decay_t<Set>&, Vector3>
TweenHandle Vector3To(Object* target, Get&& getter, Set&& setter, const Vector3& to, float duration);

// ---- timers and control ----

/// Does nothing for `seconds`, then calls its OnComplete; ends with `owner` like any tween.
TweenHandle Delay(Object* owner, float seconds);

/// Kills every tween of `target` (a game object's covers its components and transform), with
/// or without completing them. Returns how many were killed.
int Kill(const Object* target, bool complete = false);

// ---- templates ----

namespace detail {
/// Starts a tween on the current manager; logs and returns an inactive handle without one.
TweenHandle Start(Object* target, TweenMix mix, const TweenValue& to, float duration, TweenReader read,
                  TweenWriter write);

inline Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

template <typename Set>
TweenHandle Floats(Object* target, TweenReader read, float to, float duration, Set&& setter) {
    TweenValue end;
    end.v.x = to;
    return Start(target, TweenMix::Lerp, end, duration, std::move(read),
                 [set = std::forward<Set>(setter)](const TweenValue& v) mutable { set(v.v.x); });
}
template <typename Set>
TweenHandle Ints(Object* target, TweenReader read, int to, float duration, Set&& setter) {
    TweenValue end;
    end.i = to;
    return Start(target, TweenMix::Integer, end, duration, std::move(read),
                 [set = std::forward<Set>(setter)](const TweenValue& v) mutable { set(v.i); });
}
template <typename Set>
TweenHandle Colors(Object* target, TweenMix mix, TweenReader read, const Vector4& to, float duration, Set&& setter) {
    return Start(target, mix, TweenValue{to, 0}, duration, std::move(read),
                 [set = std::forward<Set>(setter)](const TweenValue& v) mutable { set(ToColor(v.v)); });
}
template <typename Set>
TweenHandle Vector2s(Object* target, TweenReader read, const Vector2& to, float duration, Set&& setter) {
    return Start(target, TweenMix::Lerp, TweenValue{Vector4(to, 0, 0), 0}, duration, std::move(read),
                 [set = std::forward<Set>(setter)](const TweenValue& v) mutable { set(Vector2(v.v)); });
}
template <typename Set>
TweenHandle Vector3s(Object* target, TweenReader read, const Vector3& to, float duration, Set&& setter) {
    return Start(target, TweenMix::Lerp, TweenValue{Vector4(to, 0), 0}, duration, std::move(read),
                 [set = std::forward<Set>(setter)](const TweenValue& v) mutable { set(Vector3(v.v)); });
}
}  // namespace detail

template <typename Set>
    requires std::invocable<std::decay_t<Set>&, float>
TweenHandle FloatTo(Object* target, float from, float to, float duration, Set&& setter) {
    return detail::Floats(target, [from](TweenValue& v) { v.v.x = from; }, to, duration, std::forward<Set>(setter));
}

template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, float> &&
             std::invocable<std::decay_t<Set>&, float>
TweenHandle FloatTo(Object* target, Get&& getter, Set&& setter, float to, float duration) {
    return detail::Floats(target, [get = std::forward<Get>(getter)](TweenValue& v) mutable { v.v.x = get(); }, to,
                          duration, std::forward<Set>(setter));
}

template <typename Set>
    requires std::invocable<std::decay_t<Set>&, int>
TweenHandle IntTo(Object* target, int from, int to, float duration, Set&& setter) {
    return detail::Ints(target, [from](TweenValue& v) { v.i = from; }, to, duration, std::forward<Set>(setter));
}

template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, int> &&
             std::invocable<std::decay_t<Set>&, int>
TweenHandle IntTo(Object* target, Get&& getter, Set&& setter, int to, float duration) {
    return detail::Ints(target, [get = std::forward<Get>(getter)](TweenValue& v) mutable { v.i = get(); }, to,
                        duration, std::forward<Set>(setter));
}

template <typename Set>
    requires std::invocable<std::decay_t<Set>&, Color>
TweenHandle ColorTo(Object* target, const Color& from, const Color& to, float duration, Set&& setter) {
    return detail::Colors(target, TweenMix::Lerp, [from](TweenValue& v) { v.v = detail::ToVector(from); },
                          detail::ToVector(to), duration, std::forward<Set>(setter));
}

template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, Color> &&
             std::invocable<std::decay_t<Set>&, Color>
TweenHandle ColorTo(Object* target, Get&& getter, Set&& setter, const Color& to, float duration) {
    return detail::Colors(
        target, TweenMix::Lerp,
        [get = std::forward<Get>(getter)](TweenValue& v) mutable { v.v = detail::ToVector(get()); },
        detail::ToVector(to), duration, std::forward<Set>(setter));
}

template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, Color> &&
             std::invocable<std::decay_t<Set>&, Color>
TweenHandle FadeTo(Object* target, Get&& getter, Set&& setter, float toAlpha, float duration) {
    return detail::Colors(
        target, TweenMix::Alpha,
        [get = std::forward<Get>(getter)](TweenValue& v) mutable { v.v = detail::ToVector(get()); },
        Vector4(0, 0, 0, toAlpha), duration, std::forward<Set>(setter));
}

template <typename Set>
    requires std::invocable<std::decay_t<Set>&, Vector2>
TweenHandle Vector2To(Object* target, const Vector2& from, const Vector2& to, float duration, Set&& setter) {
    return detail::Vector2s(target, [from](TweenValue& v) { v.v = Vector4(from, 0, 0); }, to, duration,
                            std::forward<Set>(setter));
}

template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, Vector2> &&
             std::invocable<std::decay_t<Set>&, Vector2>
TweenHandle Vector2To(Object* target, Get&& getter, Set&& setter, const Vector2& to, float duration) {
    return detail::Vector2s(
        target, [get = std::forward<Get>(getter)](TweenValue& v) mutable { v.v = Vector4(Vector2(get()), 0, 0); }, to,
        duration, std::forward<Set>(setter));
}

template <typename Set>
    requires std::invocable<std::decay_t<Set>&, Vector3>
TweenHandle Vector3To(Object* target, const Vector3& from, const Vector3& to, float duration, Set&& setter) {
    return detail::Vector3s(target, [from](TweenValue& v) { v.v = Vector4(from, 0); }, to, duration,
                            std::forward<Set>(setter));
}

template <typename Get, typename Set>
    requires std::convertible_to<std::invoke_result_t<std::decay_t<Get>&>, Vector3> &&
             std::invocable<std::decay_t<Set>&, Vector3>
TweenHandle Vector3To(Object* target, Get&& getter, Set&& setter, const Vector3& to, float duration) {
    return detail::Vector3s(
        target, [get = std::forward<Get>(getter)](TweenValue& v) mutable { v.v = Vector4(Vector3(get()), 0); }, to,
        duration, std::forward<Set>(setter));
}

}  // namespace tween
}  // namespace engine
