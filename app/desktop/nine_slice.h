#pragma once
#include <array>

#include "engine/math/rect.h"

namespace app {

// One of the nine pieces a rounded panel is drawn in: where on the screen and where in the
// sprite's cell.
struct Slice {
    qv::Rect rect;
    qv::Rect uv;
};

// A panel's rectangle cut into corners, edges and middle, row by row from the top left, with
// the parts of its sprite cell `uv` they show. The corners keep the cell's rounded quarters;
// the edges and the middle show the cell's straight middle, at most as densely as the
// corners show theirs, so a small panel is not drawn from a squeezed strip of the whole middle
// (which the texture's smaller levels blur together with the transparent cell around it).
std::array<Slice, 9> nineSlices(qv::Rect rect, qv::Rect uv);
// The side in pixels of a panel's corner pieces.
float nineSliceCorner(qv::Rect rect);

}  // namespace app
