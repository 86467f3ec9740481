#include "game/menus/centred_row.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

void centred_row::lateUpdate() {
    std::vector<qv::RectTransform*> shown;
    float width = 0;
    for (qv::Transform* child : transform()->children()) {
        auto* rect = child->getComponent<qv::RectTransform>();
        if (!rect || !child->gameObject()->activeSelf()) continue;
        width += rect->sizeDelta.x;
        shown.push_back(rect);
    }
    if (shown.empty()) return;
    width += spacing * static_cast<float>(shown.size() - 1);
    float left = -width / 2;
    for (qv::RectTransform* rect : shown) {
        rect->anchoredPosition.x = left + rect->pivot.x * rect->sizeDelta.x;
        left += rect->sizeDelta.x + spacing;
    }
}

void centred_row::describe(qv::TypeBuilder<centred_row>& t) {
    t.base<qv::Behaviour>();
    t.field("spacing", &centred_row::spacing);
}

}  // namespace game
