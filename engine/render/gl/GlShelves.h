// The room of one atlas page, handed out shelf by shelf (rows of entries of about one height),
// for the atlases of texts and of pictures. An entry leaves a hole when it is released; a page
// whose entries are all released starts empty again.
#pragma once

#include <vector>

namespace engine::gl {

class Shelves {
public:
    /// The top left corner of a free `width` × `height` room in a square page of `size`, on the
    /// lowest shelf that wastes at most a quarter of the height plus `slack`; false when none has room.
    bool Reserve(int size, int width, int height, int slack, int& x, int& y);
    /// One entry fewer; the last one empties the page.
    void Release();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    std::vector<Shelf> shelves_;
    int nextY_ = 0;
    int live_ = 0;
};

}  // namespace engine::gl
