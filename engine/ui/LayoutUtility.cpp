/*
 * Answers size questions from the components in a node's slots and runs its fitter and layout
 * group. Asking a layout group for its size can lead back here for each of its children, so one
 * request may descend through nested groups.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/ui/CanvasTree.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

namespace engine::ui::LayoutUtility {

float GetPreferredSize(const RectTransform& rect, int axis) {
    const RectTransform::Slots& slots = rect.slots();
    if (const LayoutElement* element = slots.layoutElement) {
        const float own = axis == 0 ? element->preferredWidth : element->preferredHeight;
        // An explicit 0 counts as set and hides the group's and graphic's sizes.
        if (own >= 0) return own;
    }
    float preferred = 0;
    if (slots.layoutGroup) preferred = std::max(preferred, slots.layoutGroup->PreferredSize(axis));
    if (slots.graphic) preferred = std::max(preferred, slots.graphic->PreferredSize(axis));
    return preferred;
}

bool IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* element = rect.slots().layoutElement;
    return element && element->ignoreLayout;
}

void UpdateNode(RectTransform& rect) {
    const RectTransform::Slots& slots = rect.slots();
    // The fitter goes first because the group arranges its children within the node's own size.
    if (slots.fitter) slots.fitter->UpdateIfChanged();
    if (slots.layoutGroup) slots.layoutGroup->UpdateIfChanged();
}

namespace {
// Works from parent to child, since a group may resize children whose own layouts depend on that
// size. A node that is not walkable ends the descent for its whole subtree.
void RebuildBelow(Transform& node) {
    if (!detail::Walkable(node)) return;
    if (RectTransform* rect = AsRect(&node)) {
        rect->UpdateLayout();
        if (rect->slots().fitter) rect->slots().fitter->UpdateIfChanged();
        if (rect->slots().layoutGroup) rect->slots().layoutGroup->Rebuild();
    }
    for (Transform* child : node.children()) RebuildBelow(*child);
}
}  // namespace

void ForceRebuildLayoutImmediate(RectTransform& rect) { RebuildBelow(rect); }

}  // namespace engine::ui::LayoutUtility
