/*
 * Flips an on/off state and keeps three things in step with it: the group's other toggles, the
 * checkmark's alpha and the listeners. Clicks and both setters meet in Set, which stores the new
 * state first, lets the group react, and then reports the outcome. Group rules apply while both
 * toggle and group are active and enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// Loading isOn through reflection calls no listeners, and assigning the group goes through
// SetGroup, so an already enabled toggle joins at once.
void Toggle::Reflect(TypeBuilder<Toggle>& type) {
    type.Inherit<Selectable>()
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Property("group", &Toggle::groupRef, &Toggle::SetGroupRef);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        // A toggle that arrives on (a copied tab) keeps the group at one toggle on.
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
    ShowCheckmark(true);
}

// Killing the fade leaves no tween writing alpha while disabled; OnEnable then snaps the checkmark
// to the right value.
void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    fade_.Kill();
    Selectable::OnDisable();
}

// An inactive toggle just stores the reference, and OnEnable registers it later.
void Toggle::SetGroup(ToggleGroup* newGroup) {
    ToggleGroup* old = group_.Get();
    if (old == newGroup) return;
    if (old && isActiveAndEnabled()) old->UnregisterToggle(this);
    group_ = newGroup;
    if (newGroup && isActiveAndEnabled()) {
        newGroup->RegisterToggle(this);
        if (isOn_) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    Set(!isOn_, true);
}

// The state is stored before the group is asked, because AnyTogglesOn must see it. When B is
// clicked while A is on, B is already on as A is switched off, so A isn't forced back on. A's
// listeners hear false before B's hear true.
void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowCheckmark(toggleTransition == ToggleTransition::None);
    // A click that the group turned back on changed nothing, so nobody is told.
    if (notify && isOn_ == value) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheckmark(bool instant) {
    Graphic* checkmark = graphic.Get();
    if (!checkmark) return;
    // Stops the previous fade first, or two tweens would write the same alpha.
    fade_.Kill();
    const float target = isOn_ ? 1.0f : 0.0f;
    if (instant || !isActiveAndEnabled() || !TweenManager::HasCurrent()) {
        checkmark->SetFadeAlpha(target);
        return;
    }
    // The tween holds a Ref and checks it on each use, since the checkmark can be destroyed before
    // the fade ends.
    const Ref<Graphic> ref = checkmark;
    fade_ = tween::FloatTo(
                this, [ref] { return ref ? ref->fadeAlpha() : 0.0f; },
                [ref](float a) {
                    if (Graphic* g = ref.Get()) g->SetFadeAlpha(a);
                },
                target, 0.1f)
                .SetEase(Ease::Linear)
                .SetUnscaled();
}

}  // namespace engine::ui
