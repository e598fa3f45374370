// The textures of an atlas and the room left on each: an entry goes on the first page with
// room for it, and a new page is opened (up to a limit) when none has. Every entry is uploaded
// with the border its atlas needs, so the rest of a page is never sampled.
#pragma once

#include "engine/render/gl/GlShelves.h"

#include <vector>

namespace engine::gl {

class AtlasPages {
public:
    /// Square pages of `pageSize` with `levels` mipmap levels (1: none), at most `maxPages` of them.
    AtlasPages(int pageSize, int maxPages, int levels);
    ~AtlasPages();
    AtlasPages(const AtlasPages&) = delete;
    AtlasPages& operator=(const AtlasPages&) = delete;

    /// The page holding a new `width` × `height` room and the room's top left corner there;
    /// -1 when no page has the room and no page may be added. `slack`: see Shelves::Reserve.
    int Reserve(int width, int height, int slack, int& x, int& y);
    /// The page's room may be taken again once every entry of it is released.
    void Release(int page);
    [[nodiscard]] unsigned texture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    [[nodiscard]] int count() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        unsigned texture = 0;
        Shelves room;
    };

    int pageSize_, maxPages_, levels_;
    std::vector<Page> pages_;
};

}  // namespace engine::gl
