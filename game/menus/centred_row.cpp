/*
 * Lays out the active children that have a RectTransform in one centred line, every frame after
 * the updates. The first walk sums their widths and the second places them from left to right.
 * Only the x position is written.
 */
#include "game/menus/centred_row.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

void centred_row::lateUpdate() {
    // Two walks over the children, the widths first, so a frame allocates nothing.
    auto shown = [](qv::Transform* child) {
        auto* rect = child->getComponent<qv::RectTransform>();
        return rect && child->gameObject()->activeSelf() ? rect : nullptr;
    };
    float width = 0;
    int count = 0;
    for (qv::Transform* child : transform()->children())
        if (qv::RectTransform* rect = shown(child)) {
            width += rect->sizeDelta.x;
            ++count;
        }
    // With no child shown, count - 1 below would be -1 and make the width negative.
    if (count == 0) return;
    width += spacing * static_cast<float>(count - 1);
    // Three buttons 100 wide with a spacing of 20 take 340, so the left edge starts at -170 and
    // centred pivots land on -120, 0 and 120.
    float left = -width / 2;
    for (qv::Transform* child : transform()->children())
        if (qv::RectTransform* rect = shown(child)) {
            // The anchored position is that of the pivot, so the pivot's share of the width is
            // added to the left edge.
            rect->anchoredPosition.x = left + rect->pivot.x * rect->sizeDelta.x;
            left += rect->sizeDelta.x + spacing;
        }
}

void centred_row::describe(qv::TypeBuilder<centred_row>& t) {
    t.base<qv::Behaviour>();
    t.field("spacing", &centred_row::spacing);
}

}  // namespace game
