/*
 * Keeps an enabled group reachable through its node's slot and tells the Selectables below when a
 * change may alter whether they respond. Queries run the other way: GroupsAllowInteraction climbs
 * from a node and reads the slots it passes. Alpha changes send no notification.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/NodeSlots.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine::ui {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

void CanvasGroup::SetAlpha(float value) { alpha_ = std::clamp(value, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // The climb only sees the group held in the slot, so a group that isn't there changes nothing
    // for the controls and stays quiet.
    if (rect_ && rect_->slots().group == this) NotifyBelow();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    if (rect_ && rect_->slots().group == this) NotifyBelow();
}

void CanvasGroup::Awake() { rect_ = detail::RequireRect(*this, "A canvas group"); }

void CanvasGroup::OnEnable() {
    if (!rect_) return;
    detail::Attach(rect_->slots().group, this, "canvas group");
    NotifyBelow();
}

void CanvasGroup::OnDisable() {
    if (!rect_) return;
    // The slot is updated before notifying, so controls that query their groups in response no
    // longer meet this one.
    detail::Detach(rect_->slots().group, this);
    NotifyBelow();
}

void CanvasGroup::NotifyBelow() const {
    // Controls in an inactive tree look at their groups again when they are enabled.
    if (!gameObject()->activeInHierarchy()) return;
    // Changes are rare (a view greying out its buttons), so a lookup of the subtree is fine.
    for (Selectable* selectable : gameObject()->GetComponentsInChildren<Selectable>())
        selectable->OnCanvasGroupChanged();
}

bool CanvasGroup::GroupsAllowInteraction(const Transform* node) {
    for (const Transform* t = node; t; t = t->parent()) {
        const RectTransform* rect = AsRect(t);
        const CanvasGroup* group = rect ? rect->slots().group : nullptr;
        if (!group) continue;
        // Tested before ignoreParentGroups: a group that ignores its parents can still refuse by
        // itself. With an interactable, parent-ignoring group under a disabled one, the climb
        // stops at the inner group and returns true.
        if (!group->interactable_) return false;
        if (group->ignoreParentGroups_) return true;
    }
    return true;
}

}  // namespace engine::ui
