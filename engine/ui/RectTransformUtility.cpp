/*
 * Meets the ray through a screen point with the plane of a rectangle, then takes the resulting
 * world point into the rectangle's local space, where containment is a plain test. Each of these
 * functions builds on the one before, and a failed intersection is passed up as false. The other
 * direction projects a world point through the camera of the nearest canvas, found by climbing the
 * parents.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine::ui::RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector3& world) {
    // Without a camera, screen pixels are world units and the view looks along +z.
    const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, -100}, {0, 0, 1}};
    const Vector3 normal = rect.rotation() * math::forward;
    const float facing = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::abs(facing) < 1e-6f) return false;
    // With no camera and an unrotated node at z 0, the ray starts at z -100 and the distance is
    // 100.
    const float distance = glm::dot(rect.position() - ray.origin, normal) / facing;
    world = ray.GetPoint(distance);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local) {
    Vector3 world{};
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const Vector3 point = rect.InverseTransformPoint(world);
    local = {point.x, point.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    Vector2 local{};
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

namespace {
// The search starts at the node itself, and a canvas that has left its slot is passed over.
Canvas* NearestCanvas(const RectTransform& rect) {
    for (const Transform* t = &rect; t; t = t->parent())
        if (const RectTransform* r = AsRect(t); r && r->slots().canvas) return r->slots().canvas;
    return nullptr;
}
}  // namespace

Camera* CanvasCamera(const RectTransform& rect) {
    Canvas* canvas = NearestCanvas(rect);
    return canvas ? canvas->eventCamera() : nullptr;
}

Vector2 ScreenCenter(const RectTransform& rect) {
    // Between frames the canvas may not yet fit the current screen.
    if (Canvas* canvas = NearestCanvas(rect)) canvas->rootCanvas()->UpdatePlacement();
    const Rect r = rect.rect();
    // Uses the middle of the rectangle because the node's position is its pivot: for 100 by 40
    // with pivot (0, 0) the middle is (50, 20).
    const Vector3 world = rect.TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    return WorldToScreenPoint(CanvasCamera(rect), world);
}

}  // namespace engine::ui::RectTransformUtility
