// A view of the scene. Perspective cameras draw the 3D world; the main camera is the one the
// game means by "the camera". Cameras draw in order of `depth`, each only the layers in its
// culling mask, onto the screen or into its target texture. The conversions between world,
// screen and viewport points work headless too: the screen is Input::screenWidth ×
// Input::screenHeight pixels (a target texture's size for a camera that has one), origin at the
// bottom left.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ActiveList.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>
#include <memory>

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0;
    /// Bit i set: objects on layer i are drawn.
    std::uint32_t cullingMask = 0xffffffffu;
    /// Set: the camera draws into this picture, at its size, instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The enabled camera tagged "MainCamera", else the enabled screen camera of lowest depth; null if none.
    [[nodiscard]] static Camera* main();
    /// Every enabled camera, sorted by depth, into `out` (cleared first).
    static void AllCameras(std::vector<Camera*>& out);

    [[nodiscard]] float aspect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    /// GL clip space of this camera (right-handed, looking down -z after the view matrix).
    [[nodiscard]] glm::mat4 projectionMatrix() const;
    /// World to camera space; camera space looks down -z as GL expects.
    [[nodiscard]] glm::mat4 worldToCameraMatrix() const;

    /// Screen pixels (x, y) and the distance in front of the camera (z).
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    [[nodiscard]] Ray ScreenPointToRay(const Vector2& screen) const;
    [[nodiscard]] bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u); }

    static void Reflect(TypeBuilder<Camera>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    static ActiveList<Camera>& All();
    int slot_ = -1;
};

}  // namespace engine
