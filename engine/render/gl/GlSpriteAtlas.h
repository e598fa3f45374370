// The UI's pictures packed side by side into the pages of its atlas (which its texts share), so
// that the sprites and texts of a canvas draw from one texture and consecutive ones share one draw. Each entry keeps a border
// of its own edge pixels and starts on a multiple of 2^(kLevels - 1) pixels, and its smaller
// copies are worked out from it alone, so filtering and the mipmaps never reach a neighbour:
// a sprite samples as it did from a texture of its own clamped at its edges. Pages are filled
// shelf by shelf; an entry leaves a hole when its sprite goes, and a page whose sprites are all
// gone is filled again. A picture too large for a page, or one that finds no room, keeps a
// texture of its own.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/gl/GlAtlasPages.h"
#include "engine/render/gl/GlTextAtlas.h"

#include <cstdint>
#include <vector>

namespace engine::gl {

class SpriteAtlas {
public:
    /// Mipmap levels kept (a picture drawn at an eighth of its size or more is filtered as before).
    static constexpr int kLevels = 4;
    /// The entries' edge pixels repeated around them, and their alignment.
    static constexpr int kBorder = 1 << (kLevels - 1);
    /// Larger pictures keep textures of their own.
    static constexpr int kMaxSide = 600;

    /// `pages` must keep kLevels levels.
    explicit SpriteAtlas(AtlasPages& pages) : pages_(pages) {}
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// Uploads the RGBA picture (rows top first) into a page; false (and `out` untouched) when it
    /// does not fit anywhere.
    bool Add(int width, int height, const std::vector<std::uint8_t>& rgba, AtlasPlace& out);
    /// The entry's room may be taken again once every entry of its shelf is released.
    void Release(const AtlasPlace& place);

private:
    AtlasPages& pages_;
    Image level_, smaller_;
};

}  // namespace engine::gl
