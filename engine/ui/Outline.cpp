/*
 * Offers the outline's settings through its rectangle's slot while enabled. Detaching clears the
 * slot only if this outline holds it, so disabling a second outline leaves the first in place.
 */
#include "engine/ui/Outline.h"

#include "engine/ui/NodeSlots.h"

namespace engine::ui {

void Outline::Reflect(TypeBuilder<Outline>& type) {
    type.Field("effectColor", &Outline::effectColor)
        .Field("effectDistance", &Outline::effectDistance)
        .Field("useGraphicAlpha", &Outline::useGraphicAlpha);
}

void Outline::Awake() { rect_ = detail::RequireRect(*this, "An outline"); }

void Outline::OnEnable() {
    if (rect_) detail::Attach(rect_->slots().outline, this, "outline");
}

void Outline::OnDisable() {
    if (rect_) detail::Detach(rect_->slots().outline, this);
}

}  // namespace engine::ui
