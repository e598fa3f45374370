/*
 * Loads a PNG into tightly packed RGBA bytes and measures regions of it. Each measure clips its
 * region to the picture first, then walks the pixels, mostly through ForEach, and divides what it
 * counted by the pixels or pairs visited. A region with nothing left after clipping gives 0 rather
 * than a division by zero.
 */
#include "window/PixelStats.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace windowtest {

namespace {

// The weights add up to 1, so the result stays within 0 to 255; alpha is ignored.
double Luminance(const std::uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

/// The region cut to the picture, so a test's rough rectangle never reads outside it.
Region Clip(const engine::Image& image, Region r) {
    // Both ends are clamped, not the width: x = -10 with width 30 becomes x = 0 with width 20.
    const int x0 = std::clamp(r.x, 0, image.width), y0 = std::clamp(r.y, 0, image.height);
    const int x1 = std::clamp(r.x + r.width, 0, image.width), y1 = std::clamp(r.y + r.height, 0, image.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

template <typename F>
void ForEach(const engine::Image& image, Region region, F&& visit) {
    const Region r = Clip(image, region);
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) visit(x, y, image.Pixel(x, y));
}

}  // namespace

std::optional<engine::Image> ReadPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which the p[0] to
    // p[2] reads below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    engine::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because a surface's pitch may exceed width * 4, while the
        // image has no padding.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::ptrdiff_t>(rgba->w) * 4,
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

Region Whole(const engine::Image& image) { return {0, 0, image.width, image.height}; }

int DistinctColours(const engine::Image& image, Region region) {
    std::unordered_set<int> seen;
    // The top 4 bits of each channel form a 12-bit key: (126, 137, 151) gives 7, 8, 9, so 0x789.
    // Near shades in the same step count once.
    ForEach(image, region, [&](int, int, const std::uint8_t* p) { seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)); });
    return static_cast<int>(seen.size());
}

double LuminanceSpread(const engine::Image& image, Region region) {
    double sum = 0, squares = 0;
    int count = 0;
    ForEach(image, region, [&](int, int, const std::uint8_t* p) {
        const double l = Luminance(p);
        sum += l;
        squares += l * l;
        ++count;
    });
    if (count == 0) return 0;
    const double mean = sum / count;
    // Mean of the squares minus the square of the mean: luminances 0 and 200 give 20000 - 10000,
    // so a spread of 100. Rounding can push a flat region slightly below zero, which would make
    // the root NaN.
    return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

double DarkShare(const engine::Image& image, Region region, double luminance) {
    int dark = 0, count = 0;
    ForEach(image, region, [&](int, int, const std::uint8_t* p) {
        dark += Luminance(p) < luminance ? 1 : 0;
        ++count;
    });
    return count ? static_cast<double>(dark) / count : 0;
}

double EdgeShare(const engine::Image& image, Region region) {
    int edges = 0, pairs = 0;
    const Region r = Clip(image, region);
    // A row of 220 pixels has 219 pairs; the right neighbour must lie inside the region too.
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x + 1 < r.x + r.width; ++x) {
            ++pairs;
            if (std::abs(Luminance(image.Pixel(x, y)) - Luminance(image.Pixel(x + 1, y))) > 60) ++edges;
        }
    return pairs == 0 ? 0 : static_cast<double>(edges) / pairs;
}

double ColourShare(const engine::Image& image, Region region, Rgb colour, int tolerance) {
    int near = 0, count = 0;
    ForEach(image, region, [&](int, int, const std::uint8_t* p) {
        ++count;
        if (std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
            std::abs(p[2] - colour.b) <= tolerance)
            ++near;
    });
    return count == 0 ? 0 : static_cast<double>(near) / count;
}

double HueShare(const engine::Image& image, Region region, float hueFrom, float hueTo) {
    int inside = 0, count = 0;
    ForEach(image, region, [&](int, int, const std::uint8_t* p) {
        ++count;
        const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
        const float maxc = std::max({r, g, b}), minc = std::min({r, g, b}), delta = maxc - minc;
        // Dark and greyish pixels have no reliable hue, yet they stay in the total. Testing maxc
        // first also keeps black from dividing by zero, and what passes has a delta above zero.
        if (maxc < 0.35f || delta / maxc < 0.35f) return;
        float hue = 0;
        if (maxc == r) hue = 60 * std::fmod((g - b) / delta, 6.0f);
        else if (maxc == g) hue = 60 * ((b - r) / delta + 2);
        else hue = 60 * ((r - g) / delta + 4);
        // fmod keeps the sign, so reds leaning to blue come out negative: (255, 0, 128) gives
        // about -30, which becomes 330. A range across 0, such as 350 to 10, matches nothing and
        // has to be asked for in two parts.
        if (hue < 0) hue += 360;
        if (hue >= hueFrom && hue < hueTo) ++inside;
    });
    return count == 0 ? 0 : static_cast<double>(inside) / count;
}

}  // namespace windowtest
