#include "engine/render/gl/GlTextAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine::gl {

TextAtlas::~TextAtlas() {
    for (const Page& page : pages_) glDeleteTextures(1, &page.texture);
}

bool TextAtlas::Add(const Image& image, AtlasPlace& out) {
    const int width = image.width + 2 * kPadding, height = image.height + 2 * kPadding;
    if (image.width <= 0 || image.height <= 0 || width > kPageSize || height > kPageSize / 4) return false;
    int page = -1, x = 0, y = 0;
    for (int i = 0; i < static_cast<int>(pages_.size()) && page < 0; ++i)
        if (pages_[static_cast<std::size_t>(i)].room.Reserve(kPageSize, width, height, 2, x, y)) page = i;
    if (page < 0) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
        Page fresh;
        glGenTextures(1, &fresh.texture);
        glBindTexture(GL_TEXTURE_2D, fresh.texture);
        // Every entry is uploaded with its border, so the rest of the page is never sampled.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(std::move(fresh));
        page = static_cast<int>(pages_.size()) - 1;
        if (!pages_.back().room.Reserve(kPageSize, width, height, 2, x, y)) return false;
    }
    padded_.width = width;
    padded_.height = height;
    padded_.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int r = 0; r < image.height; ++r)
        std::memcpy(&padded_.rgba[(static_cast<std::size_t>(r + kPadding) * static_cast<std::size_t>(width) + kPadding) * 4],
                    &image.rgba[static_cast<std::size_t>(r) * row], row);
    Page& target = pages_[static_cast<std::size_t>(page)];
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, padded_.rgba.data());
    // Image rows are stored top first and the shaders flip v: the text's top row, at v = 1,
    // is the entry's first row.
    const float size = kPageSize;
    out.texture = target.texture;
    out.page = page;
    out.scale = {static_cast<float>(image.width) / size, static_cast<float>(image.height) / size};
    out.offset = {static_cast<float>(x + kPadding) / size, 1 - static_cast<float>(y + kPadding + image.height) / size};
    return true;
}

void TextAtlas::Release(const AtlasPlace& place) {
    if (place.page < 0 || place.page >= static_cast<int>(pages_.size())) return;
    pages_[static_cast<std::size_t>(place.page)].room.Release();
}

}  // namespace engine::gl
