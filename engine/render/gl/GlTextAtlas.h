// Rasterised texts packed side by side into the pages of the UI's atlas, beside its pictures,
// so that the numbers over the soldiers and the UI's labels and pictures are drawn from one
// texture and many of them fit in one draw. Texts take shelves of their own (rows of texts of
// about one height); an entry leaves a hole when its text is dropped, and a shelf whose texts
// are all dropped is filled again. Only a page's full-size level holds a text: texts are read
// from it alone, never from the smaller copies the pictures keep. A text too large for a page,
// or one that finds no room, keeps a texture of its own.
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
    /// The room's first row on its page and its height, which releasing it names.
    int roomY = 0, roomHeight = 0;
};

class TextAtlas {
public:
    /// Taller texts keep textures of their own.
    static constexpr int kMaxHeight = 512;
    /// Transparent pixels around each entry, so filtering never reaches a neighbour.
    static constexpr int kPadding = 1;

    explicit TextAtlas(AtlasPages& pages) : pages_(pages) {}
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    /// Uploads `image` into a page; false (and `out` untouched) when it does not fit anywhere.
    bool Add(const Image& image, AtlasPlace& out);
    /// The entry's room may be taken again once every entry of its shelf is released.
    void Release(const AtlasPlace& place);

private:
    AtlasPages& pages_;
    Image padded_;
};

}  // namespace engine::gl
