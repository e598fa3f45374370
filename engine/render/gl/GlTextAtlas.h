// Rasterised texts packed side by side into a few shared textures, so that the numbers over the
// soldiers and the UI's labels are drawn from one texture and many of them fit in one draw.
// Each page is filled shelf by shelf (a row of texts of about one height); an entry leaves a
// hole when its text is dropped, and a page whose texts are all dropped starts empty again.
// A text too large for a page, or one that finds no room, keeps a texture of its own.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GlAtlasPages.h"

#include <vector>

namespace engine::gl {

/// Where a text lies in its texture. Texture coordinates 0..1 over the text (v up from its
/// bottom edge, as every quad of the renderer has them) become `offset + uv * scale`.
struct AtlasPlace {
    unsigned texture = 0;
    Vector2 offset{0, 0}, scale{1, 1};
    int page = -1;  // -1: not in the atlas
};

class TextAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;
    /// Transparent pixels around each entry, so filtering never reaches a neighbour.
    static constexpr int kPadding = 1;

    TextAtlas() = default;
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    /// Uploads `image` into a page; false (and `out` untouched) when it does not fit anywhere.
    bool Add(const Image& image, AtlasPlace& out);
    /// The entry's room may be taken again once every entry of its page is released.
    void Release(const AtlasPlace& place);
    [[nodiscard]] int pageCount() const { return pages_.count(); }

private:
    AtlasPages pages_{kPageSize, kMaxPages, 1};
    Image padded_;
};

}  // namespace engine::gl
