// The room of one atlas page, handed out shelf by shelf (rows of entries of about one height),
// for the atlas's pictures and its texts. An entry leaves a hole when it is released; a shelf
// whose entries are all released is filled again from its start, and empty shelves at the far
// end give their rows back, so a page's other kind of entry may take them.
#pragma once

#include <vector>

namespace engine::gl {

class Shelves {
public:
    /// The top left corner of a free `width` × `height` room in a page `size` wide, on the
    /// lowest shelf that wastes at most a quarter of the height plus `slack`, with no shelf
    /// reaching past row `limit`; false when none has room. `row` is the shelf's first row,
    /// which releasing the entry names.
    bool Reserve(int size, int limit, int width, int height, int slack, int& x, int& y);
    /// One entry fewer on the shelf starting at `row`.
    void Release(int row);
    /// The rows the shelves take, from row 0.
    [[nodiscard]] int extent() const { return nextY_; }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0, live = 0;
    };
    std::vector<Shelf> shelves_;
    int nextY_ = 0;
};

}  // namespace engine::gl
