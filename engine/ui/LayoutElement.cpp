/*
 * Publishes the element in its rectangle's slot while enabled, which is how layout code can reach
 * its overrides. Without a rectangle from Awake, the element is never attached and its settings
 * stay unreachable through the slot.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/NodeSlots.h"

namespace engine::ui {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

void LayoutElement::Awake() { rect_ = detail::RequireRect(*this, "A layout element"); }

void LayoutElement::OnEnable() {
    if (rect_) detail::Attach(rect_->slots().layoutElement, this, "layout element");
}

void LayoutElement::OnDisable() {
    if (rect_) detail::Detach(rect_->slots().layoutElement, this);
}

}  // namespace engine::ui
