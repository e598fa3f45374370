// Easing functions: how a tween's normalised time (0 at the start, 1 at the end) maps to its
// progress between the start and the end value. Every easing maps 0 to 0 and 1 to 1; OutBack
// overshoots above 1 before settling and InBack dips below 0 before leaving.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    OutQuad,  // the default: fast start, gentle stop
    OutBack,
    InBack,
    InOutSine,
};

/// Progress at normalised time `t` (clamped to [0, 1]).
[[nodiscard]] float EvaluateEase(Ease ease, float t);

/// "Linear", "OutQuad", ... as content files write them.
[[nodiscard]] std::string_view EaseName(Ease ease);
/// The easing named `name`, or nothing for an unknown name.
[[nodiscard]] std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
