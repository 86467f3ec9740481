#pragma once
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace qv {

// Where a UI element sits on the screen: its own rectangle in local units around its
// pivot, and how local units map to screen pixels (the pivot's screen point and the
// accumulated scale). Rotation of UI elements is not modelled.
struct UiPlacement {
    Vec2 origin;       // the pivot, in screen pixels
    Vec2 scale{1, 1};  // screen pixels per local unit, on each axis
    Rect rect;         // local units; the pivot is at (0, 0)

    Vec2 toScreen(Vec2 local) const { return origin + Vec2::scale(scale, local); }
    // Local point of a screen point; an axis scaled to zero maps to 0.
    Vec2 toLocal(Vec2 screen) const {
        Vec2 d = screen - origin;
        return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
    }
    // The rectangle in screen pixels (a negative scale mirrors it; the size stays positive).
    Rect screenRect() const {
        Vec2 a = toScreen(rect.min()), b = toScreen(rect.max());
        float x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
        float x1 = a.x < b.x ? b.x : a.x, y1 = a.y < b.y ? b.y : a.y;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace qv
