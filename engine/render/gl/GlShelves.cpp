#include "engine/render/gl/GlShelves.h"

namespace engine::gl {

bool Shelves::Reserve(int size, int width, int height, int slack, int& x, int& y) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (shelf.height >= height && shelf.height <= height + height / 4 + slack && shelf.x + width <= size &&
            (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        if (nextY_ + height > size) return false;
        shelves_.push_back({nextY_, height, 0});
        nextY_ += height;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += width;
    ++live_;
    return true;
}

void Shelves::Release() {
    if (--live_ > 0) return;
    live_ = 0;
    shelves_.clear();
    nextY_ = 0;
}

}  // namespace engine::gl
