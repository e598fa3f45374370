/*
 * Copies a text into the middle of a transparent block, uploads the block to level 0 of an atlas
 * page and turns its position into a scale and offset for texture coordinates. Release must name
 * the same room kind as Add, with the page, row and height that Add stored in the place.
 */
#include "engine/render/gl/GlTextAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine::gl {

bool TextAtlas::Add(const Image& image, AtlasPlace& out) {
    const int width = image.width + 2 * kPadding, height = image.height + 2 * kPadding;
    if (image.width <= 0 || image.height <= 0 || width > pages_.pageSize() || height > kMaxHeight) return false;
    int x = 0, y = 0;
    const int page = pages_.Reserve(RoomKind::Passing, width, height, 2, x, y);
    if (page < 0) return false;
    padded_.width = width;
    padded_.height = height;
    // padded_ is reused, so it is cleared in full: the previous text's pixels would otherwise show
    // up in the border.
    padded_.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int r = 0; r < image.height; ++r)
        std::memcpy(&padded_.rgba[(static_cast<std::size_t>(r + kPadding) * static_cast<std::size_t>(width) + kPadding) * 4],
                    &image.rgba[static_cast<std::size_t>(r) * row], row);
    glBindTexture(GL_TEXTURE_2D, pages_.texture(page));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, padded_.rgba.data());
    // Image rows are stored top first and the shaders flip v: the text's top row, at v = 1,
    // is the entry's first row.
    const auto size = static_cast<float>(pages_.pageSize());
    out.texture = pages_.texture(page);
    out.page = page;
    out.roomY = y;
    out.roomHeight = height;
    out.scale = {static_cast<float>(image.width) / size, static_cast<float>(image.height) / size};
    // On a 2048 page with y = 100 and an image 20 high, this is 1 - 121/2048, the text's bottom
    // edge; adding the scale of 20/2048 reaches its top at 1 - 101/2048.
    out.offset = {static_cast<float>(x + kPadding) / size, 1 - static_cast<float>(y + kPadding + image.height) / size};
    return true;
}

void TextAtlas::Release(const AtlasPlace& place) { pages_.Release(RoomKind::Passing, place.page, place.roomY, place.roomHeight); }

}  // namespace engine::gl
