// Pixel statistics over regions of a screenshot, for checking rendered frames without
// reference images: how varied a region is, whether it holds text-like detail, and how much
// of it is near a given colour.
#pragma once

#include "engine/render/Image.h"

#include <filesystem>
#include <optional>

namespace windowtest {

struct Region {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, from the top left
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// The PNG as RGBA rows from the top; nothing when it cannot be read.
[[nodiscard]] std::optional<engine::Image> ReadPng(const std::filesystem::path& file);

/// The whole picture as a region.
[[nodiscard]] Region Whole(const engine::Image& image);

/// Distinct colours after quantising each channel to 16 levels.
[[nodiscard]] int DistinctColours(const engine::Image& image, Region region);

/// Standard deviation of the luminance (0 … 255).
[[nodiscard]] double LuminanceSpread(const engine::Image& image, Region region);

/// Share of pixels darker than `luminance` (0 … 255).
[[nodiscard]] double DarkShare(const engine::Image& image, Region region, double luminance);

/// Share of horizontally neighbouring pixel pairs whose luminance differs by more than 60: the
/// sharp strokes of glyphs give many, flat panels and gradients almost none.
[[nodiscard]] double EdgeShare(const engine::Image& image, Region region);

/// Share of pixels within `tolerance` of `colour` on every channel.
[[nodiscard]] double ColourShare(const engine::Image& image, Region region, Rgb colour, int tolerance);

/// Share of pixels whose hue is in [hueFrom, hueTo) degrees with saturation and value above 0.35.
[[nodiscard]] double HueShare(const engine::Image& image, Region region, float hueFrom, float hueTo);

}  // namespace windowtest
