/*
 * Hands out rectangular rooms on square textures: it tries the open pages in order and creates
 * another texture only when none of them has space. Callers keep the page index and corner they
 * receive and give them back on release. Pages are not removed before the destructor, so an index
 * stays valid.
 */
#include "engine/render/gl/GlAtlasPages.h"

#include <epoxy/gl.h>

namespace engine::gl {

AtlasPages::AtlasPages(int pageSize, int maxPages, int levels)
    : pageSize_(pageSize), maxPages_(maxPages), levels_(levels) {}

AtlasPages::~AtlasPages() {
    for (const Page& page : pages_) glDeleteTextures(1, &page.texture);
}

bool AtlasPages::ReserveOn(Page& page, RoomKind kind, int width, int height, int slack, int& x, int& y) const {
    if (kind == RoomKind::Lasting) return page.lasting.Reserve(pageSize_, pageSize_ - page.passing.extent(), width, height, slack, x, y);
    // Passing shelves count rows from the bottom edge. On a 1024 page, row 0 and height 30 give y
    // = 994, which Release turns back into 1024 - 994 - 30 = 0.
    int row = 0;
    if (!page.passing.Reserve(pageSize_, pageSize_ - page.lasting.extent(), width, height, slack, x, row)) return false;
    // A room of a shelf that is taller than it sits at the shelf's bottom row; either way it
    // stays inside the shelf.
    y = pageSize_ - row - height;
    return true;
}

int AtlasPages::Reserve(RoomKind kind, int width, int height, int slack, int& x, int& y) {
    for (int i = 0; i < count(); ++i)
        if (ReserveOn(pages_[static_cast<std::size_t>(i)], kind, width, height, slack, x, y)) return i;
    if (count() >= maxPages_) return -1;
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    for (int level = 0; level < levels_; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, pageSize_ >> level, pageSize_ >> level, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    if (levels_ > 1) {
        // Without this range GL expects mipmaps down to 1 × 1 and treats the texture as
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels_ - 1);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels_ > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(std::move(fresh));
    // Gives -1 when the room does not fit even on an empty page.
    return ReserveOn(pages_.back(), kind, width, height, slack, x, y) ? count() - 1 : -1;
}

void AtlasPages::Release(RoomKind kind, int page, int y, int height) {
    if (page < 0 || page >= count()) return;
    Page& p = pages_[static_cast<std::size_t>(page)];
    if (kind == RoomKind::Lasting) p.lasting.Release(y);
    else p.passing.Release(pageSize_ - y - height);
}

}  // namespace engine::gl
