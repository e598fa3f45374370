// Sizes that layout groups and size fitters ask of a node, and the step that runs a node's
// fitter and layout group when what they depend on has changed. Canvases run it for every node
// they walk, so layouts follow added, removed, shown and hidden children without being told.
#pragma once

#include "engine/ui/RectTransform.h"

namespace engine::ui::LayoutUtility {

/// A LayoutElement's preferred size when it sets one; otherwise the larger of the node's layout
/// group's and graphic's preferred sizes; 0 when it has neither. `axis` 0 is the width.
[[nodiscard]] float GetPreferredSize(const RectTransform& rect, int axis);
[[nodiscard]] inline float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
[[nodiscard]] inline float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }

/// Whether a layout group leaves the node out (a LayoutElement with ignoreLayout).
[[nodiscard]] bool IgnoresLayout(const RectTransform& rect);

/// Runs the node's size fitter and layout group if anything they depend on changed.
void UpdateNode(RectTransform& rect);

/// Runs the layout of the node and everything below it now, changed or not: for code that
/// reads positions right after filling a layout group.
void ForceRebuildLayoutImmediate(RectTransform& rect);

}  // namespace engine::ui::LayoutUtility
