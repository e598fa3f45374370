/*
 * Measures the node's preferred size and writes it back through the current anchors, on the axes
 * set to PreferredSize. The component occupies its node's fitter slot while enabled; resizing
 * happens when UpdateIfChanged is called, not on enabling.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/NodeSlots.h"

namespace engine::ui {

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& type) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Awake() { rect_ = detail::RequireRect(*this, "A content size fitter"); }

void ContentSizeFitter::OnEnable() {
    if (rect_) detail::Attach(rect_->slots().fitter, this, "content size fitter");
}

void ContentSizeFitter::OnDisable() {
    if (rect_) detail::Detach(rect_->slots().fitter, this);
}

void ContentSizeFitter::UpdateIfChanged() {
    if (!rect_) return;
    // Width first: a wrapping text's preferred height depends on it.
    if (horizontalFit == FitMode::PreferredSize) {
        const float width = LayoutUtility::GetPreferredWidth(*rect_);
        // Writing only on a difference keeps a node that already fits from being resized on every
        // call. An unconstrained axis keeps its size.
        if (rect_->rect().width != width) rect_->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
    }
    if (verticalFit == FitMode::PreferredSize) {
        const float height = LayoutUtility::GetPreferredHeight(*rect_);
        if (rect_->rect().height != height) rect_->SetSizeWithCurrentAnchors(Axis::Vertical, height);
    }
}

}  // namespace engine::ui
