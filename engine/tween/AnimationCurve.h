// A curve authored as data: keyframes of time, value and in / out tangents, evaluated as cubic
// Hermite segments between neighbouring keys and held flat before the first and after the
// last key. Content files carry curves (a spin's easing, a flight's arc); tweens use them as
// an easing over the curve's whole time span.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving this key

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

struct AnimationCurve {
    /// Sorted by strictly increasing time (ReadAnimationCurve checks this).
    std::vector<Keyframe> keys;

    /// Value at `time`: 0 without keys, the first / last value outside the keys' span.
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] bool empty() const { return keys.empty(); }
    [[nodiscard]] float startTime() const { return keys.empty() ? 0 : keys.front().time; }
    [[nodiscard]] float endTime() const { return keys.empty() ? 0 : keys.back().time; }

    /// A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A smooth step from (t0, v0) to (t1, v1) with flat ends.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

/// Reads a curve written as {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
/// ...]} (tangents may be left out and default to 0). On a malformed curve it logs an error that
/// starts with `where` (file and field) and names the key and its field, leaves `out` as it was
/// and returns false.
bool ReadAnimationCurve(const nlohmann::json& json, std::string_view where, AnimationCurve& out);

}  // namespace engine
