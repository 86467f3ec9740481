/*
 * Keeps a stepped 0 to 1 value and shows it by moving the handle's anchors. Drags and setter calls
 * meet in set, which makes the value legal, stores it, moves the handle and then notifies if
 * asked.
 */
#include "engine/ui/scrollbar.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace qv {

void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
    t.base<Selectable>();
    t.field("handleRect", &Scrollbar::handleRect);
    t.field("direction", &Scrollbar::direction);
    t.field("value", &Scrollbar::value_);
    t.field("size", &Scrollbar::size_);
    t.field("numberOfSteps", &Scrollbar::numberOfSteps);
    t.field("onValueChanged", &Scrollbar::onValueChanged);
}

float Scrollbar::legal(float v) const {
    v = mathf::clamp01(v);
    // Fewer than two steps would divide by zero or less below. With 5 steps, 0.6 becomes
    // round(2.4) / 4 = 0.5.
    if (numberOfSteps < 2) return v;
    float steps = static_cast<float>(numberOfSteps - 1);
    return mathf::round(v * steps) / steps;
}

void Scrollbar::set(float v, bool notify) {
    float next = legal(v);
    // Dragging within one step ends here, so listeners hear only real changes.
    if (next == value()) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(next);
}

float Scrollbar::size() const {
    return mathf::clamp01(size_);
}

void Scrollbar::setSize(float s) {
    size_ = mathf::clamp01(s);
    updateVisuals();
}

void Scrollbar::onEnable() {
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    // The handle's start can only travel over what its size leaves free: value 0.5 and size 0.2
    // span 0.4 to 0.6.
    float start = value() * (1 - size());
    ui_direction::spanAnchors(*handle, direction, start, start + size());
}

void Scrollbar::onDrag(PointerEventData& data) {
    if (!isInteractable() || !handleRect) return;
    Transform* parent = handleRect->transform()->parent();
    RectTransform* area = parent ? parent->getComponent<RectTransform>() : nullptr;
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(
            *area, data.position, data.pressEventCamera.get(), local))
        return;
    // The handle's centre follows the pointer.
    float along = ui_direction::positionAlong(area->rect(), local, direction);
    float travel = 1 - size();
    // The inverse of updateVisuals: with size 0.2, a pointer at 0.5 gives (0.5 - 0.1) / 0.8 = 0.5.
    // A full-size handle has no travel, hence the 0.
    setValue(travel > 0 ? (along - size() * 0.5f) / travel : 0);
}

}  // namespace qv
