/*
 * Keeps a list of enabled toggles in joining order and enforces exclusion by calling their
 * setters. Those setters call back into AnyTogglesOn and NotifyToggleOn, and the recursion ends
 * because setting a toggle to the state it already has returns at once.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::OnEnable() { EnsureValidState(); }

// Toggles enable after their group when they sit below it, so the state is checked again once
// everything has started.
void ToggleGroup::Start() { EnsureValidState(); }

// Registering twice keeps the first position. The pointers don't own the toggles, which take
// themselves out when disabled.
void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, toggle); }

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto it = std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
    return it == toggles_.end() ? nullptr : *it;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // By index: listeners may add toggles to the group or take them out.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i];
        if (other == toggle) continue;
        if (sendCallback)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

// Switching off is allowed for the duration, since Toggle::Set would otherwise turn the last
// toggle straight back on. Listeners called from the loop see allowSwitchOff as true.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        if (sendCallback)
            toggles_[i]->SetIsOn(false);
        else
            toggles_[i]->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

// An empty group is left alone. If several are on, the earliest to join wins and the others'
// listeners are told.
void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        return;
    }
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(first);
}

}  // namespace engine::ui
