/*
 * Evaluates keyframe curves, builds two simple ones and reads curves from JSON. Evaluate clamps
 * outside the keys' span, finds the segment around the time by binary search and blends its end
 * values and tangents with the cubic Hermite polynomials. The search and the division by the
 * segment's length rely on keys in strictly increasing time, which ReadAnimationCurve enforces.
 */
#include "engine/tween/AnimationCurve.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // First key strictly after `time`; the segment runs from the key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // For a time strictly between the first and last key, next is neither begin nor end. A time
    // equal to an inner key makes that key a, with s 0.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // For EaseInOut(0, 0, 2, 10) at time 0.5, s is 0.25, h01 is 0.15625 and the result is 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they scale with the segment's length.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope 0 is then unused, as Evaluate returns an end
    // value before reaching a segment.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

namespace {

std::optional<float> ReadNumber(const nlohmann::json& key, const char* field, bool required, std::string_view where,
                                std::size_t index) {
    const auto it = key.find(field);
    if (it == key.end()) {
        if (!required) return 0.0f;
        Log::Error("{}: curve key {} has no \"{}\"", where, index, field);
        return std::nullopt;
    }
    if (!it->is_number()) {
        Log::Error("{}: curve key {} field \"{}\" must be a number, not {}", where, index, field, it->dump());
        return std::nullopt;
    }
    const float value = it->get<float>();
    // A JSON number such as 1e39 is too large for float and becomes infinity.
    if (!std::isfinite(value)) {
        Log::Error("{}: curve key {} field \"{}\" is not a finite number", where, index, field);
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool ReadAnimationCurve(const nlohmann::json& json, std::string_view where, AnimationCurve& out) {
    if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array()) {
        Log::Error("{}: a curve must be an object with a \"keys\" array", where);
        return false;
    }
    const nlohmann::json& keys = json["keys"];
    AnimationCurve curve;
    curve.keys.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& key = keys[i];
        if (!key.is_object()) {
            Log::Error("{}: curve key {} must be an object", where, i);
            return false;
        }
        const auto time = ReadNumber(key, "time", true, where, i);
        const auto value = ReadNumber(key, "value", true, where, i);
        const auto in = ReadNumber(key, "inTangent", false, where, i);
        const auto outTangent = ReadNumber(key, "outTangent", false, where, i);
        // All four fields are read before this test, so each bad one in the key is logged.
        if (!time || !value || !in || !outTangent) return false;
        // Rejecting equal times too keeps the span Evaluate divides by above zero.
        if (!curve.keys.empty() && *time <= curve.keys.back().time) {
            Log::Error("{}: curve key {} has time {} but must come after the previous key's time {}", where, i, *time,
                       curve.keys.back().time);
            return false;
        }
        curve.keys.push_back({*time, *value, *in, *outTangent});
    }
    // An empty keys array gets here too and gives a curve that evaluates to 0.
    out = std::move(curve);
    return true;
}

}  // namespace engine
