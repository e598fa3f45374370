/*
 * Starts tweens on transforms, and plain timers, by packing the end value into a TweenValue and
 * pairing a reader, which fetches the start, with a writer, which applies each step. The transform
 * functions check their pointer, directly or through a helper, and hand these to detail::Start,
 * which passes them to the current TweenManager. The callables capture the raw transform pointer
 * and rely on it also being the tween's target, because the manager checks the target before it
 * runs them. A missing transform or manager yields an inactive handle, so chained settings do
 * nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::tween {

namespace {

// `what` is the public function's name, so the log points at the call that passed null.
bool HasTransform(const Transform* transform, const char* what) {
    if (transform) return true;
    Log::Error("tween::{} was given no transform; nothing is tweened", what);
    return false;
}

// One axis of a position: `axis` 0, 1, 2 for x, y, z; the other two axes are left alone, so
// other code may move them meanwhile.
TweenHandle MoveAxis(Transform* t, int axis, bool local, float to, float duration, const char* what) {
    if (!HasTransform(t, what)) return {};
    // The value travels in x whichever axis is meant: moving y to 5 stores 5 in x, and the writer
    // puts it into p[1].
    TweenValue end;
    end.v.x = to;
    return detail::Start(
        t, TweenMix::Lerp, end, duration,
        [t, axis, local](TweenValue& v) { v.v.x = (local ? t->localPosition() : t->position())[axis]; },
        [t, axis, local](const TweenValue& v) {
            // Read afresh at each write, because keeping the start position would undo other
            // code's changes to the remaining axes.
            Vector3 p = local ? t->localPosition() : t->position();
            p[axis] = v.v.x;
            if (local) t->SetLocalPosition(p);
            else t->SetPosition(p);
        });
}

// Travels by slerp between two orientations, so whole extra turns in the target are lost.
TweenHandle RotateTo(Transform* t, bool local, const Quaternion& to, float duration, const char* what) {
    if (!HasTransform(t, what)) return {};
    return detail::Start(
        t, TweenMix::Slerp, TweenValue::Of(to), duration,
        [t, local](TweenValue& v) { v = TweenValue::Of(local ? t->localRotation() : t->rotation()); },
        [t, local](const TweenValue& v) {
            if (local) t->SetLocalRotation(v.quaternion());
            else t->SetRotation(v.quaternion());
        });
}

TweenHandle RotateEuler(Transform* t, bool local, const Vector3& to, float duration, RotateMode mode,
                        const char* what) {
    // Fast turns the angles into one orientation first: 720 degrees about an axis equals no turn,
    // so nothing spins. Below, the angles themselves are interpolated, so going from 0 to 720
    // passes 360 at half progress.
    if (mode == RotateMode::Fast) return RotateTo(t, local, math::Euler(to), duration, what);
    if (!HasTransform(t, what)) return {};
    return detail::Start(
        t, TweenMix::Lerp, TweenValue{Vector4(to, 0), 0}, duration,
        [t, local](TweenValue& v) { v.v = Vector4(local ? t->localEulerAngles() : t->eulerAngles(), 0); },
        [t, local](const TweenValue& v) {
            if (local) t->SetLocalEulerAngles(Vector3(v.v));
            else t->SetEulerAngles(Vector3(v.v));
        });
}

}  // namespace

namespace detail {

// The common entry for the functions here and the header's templates. Without a manager the two
// callables are destroyed unused.
TweenHandle Start(Object* target, TweenMix mix, const TweenValue& to, float duration, TweenReader read,
                  TweenWriter write) {
    if (!TweenManager::HasCurrent()) {
        Log::Error("A tween was started with no application running; nothing is tweened");
        return {};
    }
    return TweenManager::Current().Start(target, mix, to, duration, std::move(read), std::move(write));
}

}  // namespace detail

TweenHandle Move(Transform* t, const Vector3& to, float duration) {
    if (!HasTransform(t, "Move")) return {};
    // Lerp mixes four components; the unused fourth stays 0 and the writer drops it.
    return detail::Start(
        t, TweenMix::Lerp, TweenValue{Vector4(to, 0), 0}, duration,
        [t](TweenValue& v) { v.v = Vector4(t->position(), 0); },
        [t](const TweenValue& v) { t->SetPosition(Vector3(v.v)); });
}

TweenHandle LocalMove(Transform* t, const Vector3& to, float duration) {
    if (!HasTransform(t, "LocalMove")) return {};
    return detail::Start(
        t, TweenMix::Lerp, TweenValue{Vector4(to, 0), 0}, duration,
        [t](TweenValue& v) { v.v = Vector4(t->localPosition(), 0); },
        [t](const TweenValue& v) { t->SetLocalPosition(Vector3(v.v)); });
}

TweenHandle MoveX(Transform* t, float to, float duration) { return MoveAxis(t, 0, false, to, duration, "MoveX"); }
TweenHandle MoveY(Transform* t, float to, float duration) { return MoveAxis(t, 1, false, to, duration, "MoveY"); }
TweenHandle MoveZ(Transform* t, float to, float duration) { return MoveAxis(t, 2, false, to, duration, "MoveZ"); }
TweenHandle LocalMoveX(Transform* t, float to, float duration) {
    return MoveAxis(t, 0, true, to, duration, "LocalMoveX");
}
TweenHandle LocalMoveY(Transform* t, float to, float duration) {
    return MoveAxis(t, 1, true, to, duration, "LocalMoveY");
}
TweenHandle LocalMoveZ(Transform* t, float to, float duration) {
    return MoveAxis(t, 2, true, to, duration, "LocalMoveZ");
}

TweenHandle Rotate(Transform* t, const Quaternion& to, float duration) {
    return RotateTo(t, false, to, duration, "Rotate");
}
TweenHandle LocalRotate(Transform* t, const Quaternion& to, float duration) {
    return RotateTo(t, true, to, duration, "LocalRotate");
}
TweenHandle Rotate(Transform* t, const Vector3& toDegrees, float duration, RotateMode mode) {
    return RotateEuler(t, false, toDegrees, duration, mode, "Rotate");
}
TweenHandle LocalRotate(Transform* t, const Vector3& toDegrees, float duration, RotateMode mode) {
    return RotateEuler(t, true, toDegrees, duration, mode, "LocalRotate");
}

TweenHandle Scale(Transform* t, const Vector3& to, float duration) {
    if (!HasTransform(t, "Scale")) return {};
    return detail::Start(
        t, TweenMix::Lerp, TweenValue{Vector4(to, 0), 0}, duration,
        [t](TweenValue& v) { v.v = Vector4(t->localScale(), 0); },
        [t](const TweenValue& v) { t->SetLocalScale(Vector3(v.v)); });
}

TweenHandle Scale(Transform* t, float uniform, float duration) { return Scale(t, Vector3(uniform), duration); }

// With no reader or writer, the manager only counts time and then runs OnComplete. A null owner is
// allowed and leaves the timer tied to nothing.
TweenHandle Delay(Object* owner, float seconds) {
    return detail::Start(owner, TweenMix::None, {}, seconds, {}, {});
}

// Without a manager there is nothing to kill, so this returns 0 without logging.
int Kill(const Object* target, bool complete) {
    if (!TweenManager::HasCurrent()) return 0;
    return TweenManager::Current().Kill(target, complete);
}

}  // namespace engine::tween
