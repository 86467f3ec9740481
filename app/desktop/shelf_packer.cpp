#include "app/desktop/shelf_packer.h"

#include <algorithm>

namespace app {

bool ShelfPacker::place(int width, int height, Spot& at) {
    const int w = width + 1, h = height + 1;  // the clear texel round each rectangle
    if (width <= 0 || height <= 0 || w > width_ || h > height_) return false;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // A shelf much taller than the rectangle is left for taller ones.
        bool fits = shelf.height >= h && shelf.height <= h + h / 4 + 4;
        if (fits && shelf.usedWidth + w <= width_ && (!best || shelf.height < best->height))
            best = &shelf;
    }
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + h > height_) return false;
        // Heights in steps of 4 share shelves; the last shelf takes what is left.
        const int tall = std::min((h + 3) / 4 * 4, height_ - top);
        shelves_.push_back({top, tall, 0});
        best = &shelves_.back();
    }
    at = {best->usedWidth, best->y};
    best->usedWidth += w;
    return true;
}

void ShelfPacker::clear() {
    shelves_.clear();
}

}  // namespace app
