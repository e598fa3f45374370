// Vector, quaternion and colour types shared by the engine and the game. Coordinates follow the
// game's convention: +Y up, +Z forward along the road, +X to the right; angles in degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    friend bool operator==(const Color&, const Color&) = default;
};

[[nodiscard]] Color Lerp(const Color& a, const Color& b, float t);

namespace math {
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 right{1, 0, 0};

/// Rotation from angles in degrees, applied Z first, then X, then Y.
[[nodiscard]] Quaternion Euler(const Vector3& degrees);
[[nodiscard]] inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
/// Inverse of Euler, each angle in [0, 360).
[[nodiscard]] Vector3 EulerAngles(const Quaternion& q);
/// Rotation whose forward axis points along `direction` (no rotation for a zero direction).
[[nodiscard]] Quaternion LookRotation(const Vector3& direction, const Vector3& upAxis = up);
[[nodiscard]] Quaternion Identity();
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
[[nodiscard]] inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace math

}  // namespace engine
