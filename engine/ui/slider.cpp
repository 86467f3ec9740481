/*
 * Maps a value between two limits to a fraction of the slider's area and back. Pointer input
 * becomes a fraction in followPointer and goes through setNormalizedValue to set, which makes it
 * legal, stores it, updates the fill and handle and then notifies if asked.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace qv {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.base<Selectable>();
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("direction", &Slider::direction);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("value", &Slider::value_);
    t.field("onValueChanged", &Slider::onValueChanged);
}

float Slider::legal(float v) const {
    v = mathf::clamp(v, minValue, maxValue);
    // Rounding comes after clamping: within 0 to 10, 3.7 becomes 4.
    return wholeNumbers ? mathf::round(v) : v;
}

void Slider::set(float v, bool notify) {
    float next = legal(v);
    if (next == value()) return;
    // Stored before the callback, so a listener that reads value() gets the new one.
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(next);
}

float Slider::normalizedValue() const {
    return mathf::inverseLerp(minValue, maxValue, value());
}

void Slider::setNormalizedValue(float n) {
    setValue(mathf::lerp(minValue, maxValue, n));
}

void Slider::onEnable() {
    updateVisuals();
}

void Slider::updateVisuals() {
    // A value of 4 between 0 and 10 gives 0.4.
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->getComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->setFillAmount(n);
            // The image already shows the fraction through its fill amount, so its rectangle stays
            // full length; shortening both would apply the value twice.
            ui_direction::spanAnchors(*fill, direction, 0, 1);
        } else {
            ui_direction::spanAnchors(*fill, direction, 0, n);
        }
    }
    // Both anchors meet at n, so the handle's length along the slider comes from its sizeDelta
    // alone.
    if (RectTransform* handle = handleRect.get())
        ui_direction::spanAnchors(*handle, direction, n, n);
}

void Slider::followPointer(const PointerEventData& data) {
    RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
    // The fixed parent is measured, not the moving part, whose own rectangle shifts with the
    // value.
    Transform* parent = moving ? moving->transform()->parent() : nullptr;
    RectTransform* area = parent ? parent->getComponent<RectTransform>() : nullptr;
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(
            *area, data.position, data.pressEventCamera.get(), local))
        return;
    // A pointer dragged past either end holds the slider at that limit.
    setNormalizedValue(mathf::clamp01(ui_direction::positionAlong(area->rect(), local, direction)));
}

void Slider::onPointerDown(PointerEventData& data) {
    // The base call comes first, so the widget is selected and marked pressed before any value
    // listener runs.
    Selectable::onPointerDown(data);
    if (isInteractable()) followPointer(data);
}

void Slider::onDrag(PointerEventData& data) {
    if (isInteractable()) followPointer(data);
}

}  // namespace qv
