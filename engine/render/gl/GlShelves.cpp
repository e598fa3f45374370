/*
 * Reserve takes the tightest shelf that fits or stacks a new one at nextY_. Release finds a shelf
 * by its first row, so callers must hand back the y they were given.
 */
#include "engine/render/gl/GlShelves.h"

#include <algorithm>

namespace engine::gl {

bool Shelves::Reserve(int size, int limit, int width, int height, int slack, int& x, int& y) {
    Shelf* best = nullptr;
    // For a height of 40 and a slack of 2, shelves 40 to 52 rows high qualify.
    for (Shelf& shelf : shelves_)
        if (shelf.height >= height && shelf.height <= height + height / 4 + slack && shelf.x + width <= size &&
            (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        if (nextY_ + height > limit) return false;
        shelves_.push_back({nextY_, height, 0, 0});
        nextY_ += height;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += width;
    ++best->live;
    return true;
}

void Shelves::Release(int row) {
    const auto shelf = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == row; });
    if (shelf == shelves_.end() || --shelf->live > 0) return;
    shelf->live = 0;
    shelf->x = 0;
    // nextY_ is a single end mark, so only trailing empty shelves can go; one in the middle waits
    // for those after it.
    while (!shelves_.empty() && shelves_.back().live == 0) {
        nextY_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

}  // namespace engine::gl
