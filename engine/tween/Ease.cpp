/*
 * Computes a tween's progress from its time fraction with one formula per easing, and translates
 * easings to and from text through a single table that both name lookups search.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The customary back overshoot: about 10% past the end for OutBack.
constexpr float kBack = 1.70158f;

constexpr std::array<std::pair<Ease, std::string_view>, 5> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::OutBack, "OutBack"},
    {Ease::InBack, "InBack"},
    {Ease::InOutSine, "InOutSine"},
}};
}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Negated so that NaN gives 0 as well as zero and negative times.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::OutBack: {
            const float u = t - 1;
            // u runs from -1 to 0; near t = 0.58 it is -0.42 and the result peaks at about 1.1.
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * t));
    }
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : kNames)
        if (value == ease) return name;
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace engine
