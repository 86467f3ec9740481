#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace qv {

class Canvas;
class Graphic;
class Runtime;

// One graphic to draw this frame.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it is drawn on
    Rect screenRect;
    // The graphic's colour, times its selectable's tint, with the canvas groups' alpha.
    Color color;
    // False under a canvas group that lets touches through.
    bool blocksRaycasts = true;
};

// Every active, enabled graphic on an active, enabled canvas, back to front: camera-space
// root canvases, then overlay ones, each kind by sorting order (equal orders in creation
// order); in each canvas the hierarchy depth first, a parent before its children and
// children in sibling order. Valid until the hierarchy changes.
std::vector<UiDrawItem> uiDrawList(const Runtime& rt);

// The topmost graphic of uiDrawList() that catches touches (blocks raycasts, a raycast target)
// and whose rectangle holds the screen point, or null; found without building the list.
Graphic* uiHitTest(const Runtime& rt, Vec2 screenPoint);

}  // namespace qv
