/*
 * Publishes the mask in its node's slots while it is enabled; without a rectangle from Awake both
 * steps are skipped.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/NodeSlots.h"

namespace engine::ui {

void RectMask2D::Awake() { rect_ = detail::RequireRect(*this, "A rect mask"); }

void RectMask2D::OnEnable() {
    if (rect_) detail::Attach(rect_->slots().mask, this, "rect mask");
}

void RectMask2D::OnDisable() {
    if (rect_) detail::Detach(rect_->slots().mask, this);
}

}  // namespace engine::ui
