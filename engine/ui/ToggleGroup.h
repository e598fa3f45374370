// Toggles that exclude each other (the shop's tabs, page dots): switching one on switches the
// others off, and so does a toggle that joins or is enabled while on (of several authored on,
// the last one enabled stays on). Without allowSwitchOff one of them is always on — clicking the
// one that is on leaves it on, and a group that starts with none on switches its first on.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

#include <vector>

namespace engine::ui {

class Toggle;

class ToggleGroup final : public Component {
public:
    static void Reflect(TypeBuilder<ToggleGroup>& type);

    bool allowSwitchOff = false;

    [[nodiscard]] bool AnyTogglesOn() const;
    /// The first toggle of the group that is on, or null.
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    /// The group's enabled toggles, in the order they joined.
    [[nodiscard]] const std::vector<Toggle*>& toggles() const { return toggles_; }
    /// Switches every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool sendCallback = true);
    /// `toggle` came on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    /// Exactly one toggle on unless switching off is allowed, at most one on in any case.
    void EnsureValidState();

    /// Called by toggles as they are enabled and disabled.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);

    void OnEnable() override;
    void Start() override;

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
