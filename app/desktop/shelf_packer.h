#pragma once
#include <vector>

namespace app {

// Places rectangles in an area row by row ("shelves"), each on the lowest shelf tall enough
// for it that does not waste much of its height. Nothing is taken back one by one: when a
// rectangle no longer fits, the owner empties the whole area and starts again.
class ShelfPacker {
  public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    struct Spot {
        int x = 0, y = 0;
    };
    // Where a `width` x `height` rectangle goes, one clear texel kept to its right and below
    // it; false when the area has no room left for it.
    bool place(int width, int height, Spot& at);
    void clear();
    bool empty() const { return shelves_.empty(); }

  private:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };
    int width_, height_;
    std::vector<Shelf> shelves_;
};

}  // namespace app
