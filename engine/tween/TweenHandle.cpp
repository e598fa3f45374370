/*
 * Forwards each handle call to the current TweenManager, which looks the tween up by slot and
 * generation. Handles hold no tween state themselves, so every call asks the manager afresh, and
 * copies of a handle control the same tween. Without a manager, queries answer false and the other
 * calls do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// A handle may outlive the application (a component field read during teardown).
TweenManager* Manager() { return TweenManager::HasCurrent() ? &TweenManager::Current() : nullptr; }
}  // namespace

bool TweenHandle::IsActive() const {
    const TweenManager* m = Manager();
    return m && m->IsActive(*this);
}

bool TweenHandle::IsPlaying() const {
    const TweenManager* m = Manager();
    return m && m->IsPlaying(*this);
}

// Returns a copy of the handle even when nothing was set, so a chain runs on past an ended tween.
TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenManager* m = Manager()) m->SetEase(*this, ease);
    return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
    if (TweenManager* m = Manager()) m->SetEase(*this, curve);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenManager* m = Manager()) m->SetDelay(*this, seconds);
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
    if (TweenManager* m = Manager()) m->SetUnscaled(*this, unscaled);
    return *this;
}

// Without a manager the callback is not moved from and stays with the caller.
void TweenHandle::SetOnComplete(TweenCallback&& callback) const {
    if (TweenManager* m = Manager()) m->SetOnComplete(*this, std::move(callback));
}

void TweenHandle::Kill(bool complete) const {
    if (TweenManager* m = Manager()) m->Kill(*this, complete);
}

void TweenHandle::Pause() const {
    if (TweenManager* m = Manager()) m->SetPaused(*this, true);
}

void TweenHandle::Play() const {
    if (TweenManager* m = Manager()) m->SetPaused(*this, false);
}

}  // namespace engine
