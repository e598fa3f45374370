// A block of RGBA pixels in memory, rows from top to bottom: read-back frames and rasterised
// text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] bool empty() const { return width == 0 || height == 0; }
    [[nodiscard]] const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
};

/// Writes a PNG; false, with an error naming the file, when it cannot.
bool WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
