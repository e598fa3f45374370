// Which UI graphics lie under a screen point, topmost first: the last one drawn wins, so root
// canvases are searched from the highest sorting order down and each canvas's nodes in reverse
// drawing order. A graphic counts when it is enabled and active, marked as a raycast target,
// inside its rectangle and every mask above it, under canvas groups that block raycasts, and on
// a canvas whose nearest canvas carries a GraphicRaycaster.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine::ui {

/// Every graphic under `screen`, topmost first, into `out` (cleared first). Reuses the
/// vector's storage, so a caller that keeps it allocates nothing once it has grown.
void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
/// The topmost graphic under `screen`; an invalid result when there is none.
[[nodiscard]] RaycastResult RaycastTopmost(Vector2 screen);

}  // namespace engine::ui
