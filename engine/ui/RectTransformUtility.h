// Conversions between screen points, world points and UI rectangles, through the camera a
// canvas is seen by (null for overlay canvases, whose world units are screen pixels): where a
// 3D object appears on screen, which point of a rectangle a touch is on, where to put a coin
// that flies from a soldier to the coin counter, and where on screen a node's centre is.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::RectTransformUtility {

/// Screen pixels of a world point seen by `camera`; with no camera the point's x and y.
[[nodiscard]] Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);

/// The world point of `rect`'s plane under the screen point; false when the ray misses it.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector3& world);
/// The same point in `rect`'s local coordinates (where its rectangle is).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local);
/// Whether the screen point is inside `rect`.
[[nodiscard]] bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);

/// The camera that `rect`'s root canvas is seen by; null for an overlay canvas or no canvas.
[[nodiscard]] Camera* CanvasCamera(const RectTransform& rect);
/// Where the centre of `rect` is on screen, through its canvas's camera.
[[nodiscard]] Vector2 ScreenCenter(const RectTransform& rect);

}  // namespace engine::ui::RectTransformUtility
