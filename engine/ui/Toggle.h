// A control with an on / off state that flips on click, shows its checkmark graphic while on
// (fading it in and out, or at once), and tells its onValueChanged listeners when the state
// changes. In a ToggleGroup it excludes the other toggles of the group.
#pragma once

#include "engine/event/Event.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

enum class ToggleTransition { None, Fade };

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<Toggle>& type);

    [[nodiscard]] bool isOn() const { return isOn_; }
    /// Changes the state, as a click would, with the group's rules and the listeners.
    void SetIsOn(bool value) { Set(value, true); }
    /// Changes the state without telling the listeners (the group's rules still apply).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    /// Shown while on.
    Ref<Graphic> graphic;

    [[nodiscard]] ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    /// Called with the new state whenever it changes (not when set without notifying).
    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] Ref<ToggleGroup> groupRef() const { return group_; }
    void SetGroupRef(Ref<ToggleGroup> group) { SetGroup(group.Get()); }
    void Set(bool value, bool notify);
    void ShowCheckmark(bool instant);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    TweenHandle fade_;
};

}  // namespace engine::ui
