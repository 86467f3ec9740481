/*
 * Lets sliders and scroll bars work with one fraction from start to end, whatever their direction,
 * by picking an axis and flipping reversed directions.
 */
#include "engine/ui/ui_direction.h"

#include "engine/ui/rect_transform.h"

namespace qv::ui_direction {

namespace {
float& slot(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float component(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

int axis(UiDirection d) {
    return d == UiDirection::LeftToRight || d == UiDirection::RightToLeft ? 0 : 1;
}

bool reversed(UiDirection d) {
    return d == UiDirection::RightToLeft || d == UiDirection::TopToBottom;
}

float positionAlong(const Rect& rect, Vec2 local, UiDirection d) {
    int a = axis(d);
    float length = component(rect.size(), a);
    if (length <= 0) return 0;
    // In a rectangle from -50 to 50, a local 25 gives 0.75, or 0.25 when reversed.
    float t = (component(local, a) - component(rect.min(), a)) / length;
    return reversed(d) ? 1 - t : t;
}

void spanAnchors(RectTransform& rt, UiDirection d, float from, float to) {
    Vec2 low{0, 0}, high{1, 1};
    int a = axis(d);
    if (reversed(d)) {
        // The ends swap as they are mirrored, which keeps low below high: 0 to 0.3 becomes 0.7 to
        // 1.
        slot(low, a) = 1 - to;
        slot(high, a) = 1 - from;
    } else {
        slot(low, a) = from;
        slot(high, a) = to;
    }
    rt.anchorMin = low;
    rt.anchorMax = high;
}

}  // namespace qv::ui_direction
