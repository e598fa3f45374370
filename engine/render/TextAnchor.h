// Where a block of text sits relative to its anchor point or inside its rectangle.
#pragma once

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

enum class TextAlignment { Left, Center, Right };

/// 0, 0.5 or 1 from the left edge.
[[nodiscard]] constexpr float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0, 0.5 or 1 from the bottom edge.
[[nodiscard]] constexpr float AnchorY(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
[[nodiscard]] constexpr TextAlignment AlignmentOf(TextAnchor a) { return static_cast<TextAlignment>(static_cast<int>(a) % 3); }

}  // namespace engine
