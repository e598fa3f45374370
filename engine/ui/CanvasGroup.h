// Settings for a whole subtree of UI: an alpha that multiplies every graphic below, whether the
// controls below respond (interactable) and whether pointer hits land on them at all
// (blocksRaycasts). Groups nest: their alphas multiply and any group that says no wins, unless a
// group ignores the groups above it.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace engine::ui {

class RectTransform;

class CanvasGroup final : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& type);

    [[nodiscard]] float alpha() const { return alpha_; }
    /// Clamped to [0, 1].
    void SetAlpha(float value);
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    [[nodiscard]] bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    [[nodiscard]] bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    /// Whether the groups on `node` and above let its controls respond.
    [[nodiscard]] static bool GroupsAllowInteraction(const Transform* node);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Tells the controls below that their groups changed.
    void NotifyBelow() const;

    float alpha_ = 1;
    bool interactable_ = true, blocksRaycasts_ = true, ignoreParentGroups_ = false;
    RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui
