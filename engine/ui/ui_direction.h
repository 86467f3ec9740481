#pragma once
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace qv {

class RectTransform;

// Which way a slider or scroll bar grows.
enum class UiDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

namespace ui_direction {
// 0 for the horizontal directions, 1 for the vertical ones.
int axis(UiDirection d);
bool reversed(UiDirection d);
// Where a local point lies along the direction in the rectangle: 0 at its start, 1 at its
// end (not clamped; 0 for a rectangle without length).
float positionAlong(const Rect& rect, Vec2 local, UiDirection d);
// Sets the anchors to span [from, to] along the direction (measured from its start) and
// the whole other axis.
void spanAnchors(RectTransform& rt, UiDirection d, float from, float to);
}  // namespace ui_direction

}  // namespace qv
