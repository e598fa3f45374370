// The textures of the UI's atlas and the room left on each, shared by its pictures and its
// texts so that a canvas's pictures and texts draw from one texture. On each page the pictures
// (lasting: they stay as long as their sprites) take shelves from the top and the texts
// (passing: numbers come and go) from the bottom, until the two meet. An entry goes on the first
// page with room for it, and a new page is opened (up to a limit) when none has. Every entry is
// uploaded with the border its kind needs, so the rest of a page is never sampled.
#pragma once

#include "engine/render/gl/GlShelves.h"

#include <vector>

namespace engine::gl {

enum class RoomKind { Lasting, Passing };

class AtlasPages {
public:
    /// Square pages of `pageSize` with `levels` mipmap levels (1: none), at most `maxPages` of them.
    AtlasPages(int pageSize, int maxPages, int levels);
    ~AtlasPages();
    AtlasPages(const AtlasPages&) = delete;
    AtlasPages& operator=(const AtlasPages&) = delete;

    /// The page holding a new `width` × `height` room of `kind` and the room's top left corner
    /// there; -1 when no page has the room and no page may be added. `slack`: see Shelves::Reserve.
    int Reserve(RoomKind kind, int width, int height, int slack, int& x, int& y);
    /// The room of `kind` at row `y` (of the page, as Reserve gave it) and `height` may be taken again.
    void Release(RoomKind kind, int page, int y, int height);
    [[nodiscard]] unsigned texture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    [[nodiscard]] int count() const { return static_cast<int>(pages_.size()); }
    [[nodiscard]] int pageSize() const { return pageSize_; }

private:
    struct Page {
        unsigned texture = 0;
        /// Lasting rooms count rows from the top, passing ones from the bottom.
        Shelves lasting, passing;
    };
    bool ReserveOn(Page& page, RoomKind kind, int width, int height, int slack, int& x, int& y) const;

    int pageSize_, maxPages_, levels_;
    std::vector<Page> pages_;
};

}  // namespace engine::gl
