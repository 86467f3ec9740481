#pragma once
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_direction.h"
#include "engine/ui/ui_event.h"

namespace qv {

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along the slider's
// area (the handle's parent, or else the fill's parent). The fill grows from the start to
// the value (or, for a Filled image, its fill amount follows) and the handle sits at it.
// onValueChanged receives the new value, clamped (and whole with wholeNumbers).
class Slider : public Selectable, public IDragHandler {
  public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiDirection direction = UiDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent onValueChanged;

    // Always within the limits (and whole with wholeNumbers), whatever was stored.
    float value() const { return legal(value_); }
    // Notifies onValueChanged when the value changes.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void onEnable() override;
    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;

    static void describe(TypeBuilder<Slider>& t);

  private:
    float legal(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void followPointer(const PointerEventData& data);

    float value_ = 0;
};

}  // namespace qv
