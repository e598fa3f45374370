/*
 * Keeps the enabled cameras in one shared list and converts points between world, viewport and
 * screen. OnEnable and OnDisable maintain the list through slot_, and main and AllCameras read it.
 * The conversions chain: the view matrix feeds the projection, the viewport point is scaled to
 * pixels, and ScreenToWorldPoint inverts the same two matrices. Nothing is cached, so a changed
 * transform, lens or screen size counts at the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

ActiveList<Camera>& Camera::All() {
    static ActiveList<Camera> list;
    return list;
}

void Camera::OnEnable() { All().Add(this, slot_); }
void Camera::OnDisable() { All().Remove(slot_); }

// The tag wins at once, even for a camera with a target texture. Otherwise the strict comparison
// keeps the earlier list entry among equal depths.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (std::size_t i = 0; i < All().size(); ++i) {
        Camera* camera = All()[i];
        if (camera->CompareTag("MainCamera")) return camera;
        // A camera drawing into a texture never stands for the screen.
        if (!camera->targetTexture && (!first || camera->depth < first->depth)) first = camera;
    }
    return first;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (std::size_t i = 0; i < All().size(); ++i) out.push_back(All()[i]);
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // Removal from the list swaps entries, so equal depths need the handle index as a
        // tie-break to keep a repeatable order.
        return a->depth != b->depth ? a->depth < b->depth : a->HandleIndex() < b->HandleIndex();
    });
}

// At least one pixel, so that aspect never divides by zero while the screen has no size.
int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : std::max(Input::screenWidth, 1); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : std::max(Input::screenHeight, 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The world is left-handed with +z forward; GL cameras look down -z, hence the flip.
    const Transform* t = transform();
    // Scale is left out on purpose of the matrix: only position and rotation shape the view.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    return glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(cameraToWorld);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    // Keeps the division finite for a point in the camera's own plane. Behind a perspective camera
    // w is negative and x and y come out mirrored, so callers must check that z is positive.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const glm::vec2 ndc{screen.x / static_cast<float>(pixelWidth()) * 2 - 1, screen.y / static_cast<float>(pixelHeight()) * 2 - 1};
    const glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // Unproject a point on the near and one on the far plane, then walk to the asked distance.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    const Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
    const Vector3 forward = transform()->forward();
    const float da = glm::dot(a - transform()->position(), forward), db = glm::dot(b - transform()->position(), forward);
    // With planes at 0.3 and 1000, z = 10 gives t = 9.7 / 999.7, about 0.0097. t is not clamped,
    // so distances outside the planes extrapolate along the same line.
    const float t = std::abs(db - da) > 1e-6f ? (screen.z - da) / (db - da) : 0;
    return a + (b - a) * t;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // Two depths one unit apart give the direction for both projections; the ray starts on the
    // near plane, not at the camera.
    const Vector3 a = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const Vector3 b = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
    return {a, glm::normalize(b - a)};
}

}  // namespace engine
