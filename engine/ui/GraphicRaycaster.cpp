/*
 * Registers the raycaster in its rectangle's slot while enabled; when Awake obtained no rectangle,
 * enabling and disabling do nothing.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/NodeSlots.h"

namespace engine::ui {

void GraphicRaycaster::Awake() { rect_ = detail::RequireRect(*this, "A graphic raycaster"); }

void GraphicRaycaster::OnEnable() {
    if (rect_) detail::Attach(rect_->slots().raycaster, this, "graphic raycaster");
}

void GraphicRaycaster::OnDisable() {
    if (rect_) detail::Detach(rect_->slots().raycaster, this);
}

}  // namespace engine::ui
