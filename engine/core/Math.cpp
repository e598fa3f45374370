#include "engine/core/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion Euler(const Vector3& degrees) {
    // A turn of zero about an axis is the identity exactly, so it is left out: most poses turn
    // about one axis (a swinging limb, a spinning coin) and pay one sine and cosine, not three.
    const Vector3 r = glm::radians(degrees);
    Quaternion q{1, 0, 0, 0};
    if (r.y != 0) q = glm::angleAxis(r.y, up);
    if (r.x != 0) q = q * glm::angleAxis(r.x, right);
    if (r.z != 0) q = q * glm::angleAxis(r.z, forward);
    return q;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Decompose R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    float x, y, z;
    const float sx = -m[2][1];
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        float v = std::fmod(deg, 360.0f);
        if (v < 0) v += 360.0f;
        if (v >= 360.0f - 1e-4f) v = 0;
        return v;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& direction, const Vector3& upAxis) {
    if (glm::dot(direction, direction) < 1e-12f) return Identity();
    const Vector3 dir = glm::normalize(direction);
    Vector3 u = upAxis;
    if (std::abs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = std::abs(dir.y) < 0.9f ? up : forward;
    return glm::quatLookAtLH(dir, u);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

}  // namespace math
}  // namespace engine
