#include "engine/render/gl/GlSpriteAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::gl {

namespace {

int RoundUp(int value) { return (value + SpriteAtlas::kBorder - 1) / SpriteAtlas::kBorder * SpriteAtlas::kBorder; }

/// Half the size, each pixel the mean of four (straight, as GL's own mipmaps of a picture are).
void Halve(const Image& from, Image& to) {
    to.width = from.width / 2;
    to.height = from.height / 2;
    to.rgba.resize(static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.height) * 4);
    const auto at = [&](int x, int y, int c) {
        return static_cast<int>(from.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) + static_cast<std::size_t>(x)) * 4 +
                                          static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x)
            for (int c = 0; c < 4; ++c)
                to.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(to.width) + static_cast<std::size_t>(x)) * 4 +
                        static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
                    (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 2) / 4);
}

}  // namespace

bool SpriteAtlas::Add(int width, int height, const std::vector<std::uint8_t>& rgba, AtlasPlace& out) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    const int roomWidth = RoundUp(width + 2 * kBorder), roomHeight = RoundUp(height + 2 * kBorder);
    int x = 0, y = 0;
    const int page = pages_.Reserve(RoomKind::Lasting, roomWidth, roomHeight, kBorder, x, y);
    if (page < 0) return false;
    // The room: the picture with its edge pixels repeated out to the room's sides, so that
    // sampling near an edge (at any kept level) reads what clamping at the edge would.
    level_.width = roomWidth;
    level_.height = roomHeight;
    level_.rgba.resize(static_cast<std::size_t>(roomWidth) * static_cast<std::size_t>(roomHeight) * 4);
    for (int ry = 0; ry < roomHeight; ++ry) {
        const int sy = std::clamp(ry - kBorder, 0, height - 1);
        for (int rx = 0; rx < roomWidth; ++rx) {
            const int sx = std::clamp(rx - kBorder, 0, width - 1);
            const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)) * 4;
            const std::size_t to = (static_cast<std::size_t>(ry) * static_cast<std::size_t>(roomWidth) + static_cast<std::size_t>(rx)) * 4;
            std::copy_n(&rgba[from], 4, &level_.rgba[to]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, pages_.texture(page));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0; level < kLevels; ++level) {
        if (level > 0) {
            Halve(level_, smaller_);
            std::swap(level_, smaller_);
        }
        glTexSubImage2D(GL_TEXTURE_2D, level, x >> level, y >> level, level_.width, level_.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        level_.rgba.data());
    }
    // Rows are stored top first and the shaders flip v: the picture's top row, at v = 1, is the
    // room's first row inside its border.
    const auto size = static_cast<float>(pages_.pageSize());
    out.texture = pages_.texture(page);
    out.page = page;
    out.roomY = y;
    out.roomHeight = roomHeight;
    out.scale = {static_cast<float>(width) / size, static_cast<float>(height) / size};
    out.offset = {static_cast<float>(x + kBorder) / size, 1 - static_cast<float>(y + kBorder + height) / size};
    return true;
}

void SpriteAtlas::Release(const AtlasPlace& place) { pages_.Release(RoomKind::Lasting, place.page, place.roomY, place.roomHeight); }

}  // namespace engine::gl
