#pragma once
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_direction.h"
#include "engine/ui/ui_event.h"

namespace qv {

class RectTransform;

// A value from 0 to 1 shown by a handle of `size` (a fraction of the bar) that is dragged
// along the handle's parent. With numberOfSteps of 2 or more the value snaps to that many
// evenly spaced positions. onValueChanged receives the new value.
class Scrollbar : public Selectable, public IDragHandler {
  public:
    Ref<RectTransform> handleRect;
    UiDirection direction = UiDirection::LeftToRight;
    int numberOfSteps = 0;
    UiEvent onValueChanged;

    // Within 0..1 and on a step, whatever was stored.
    float value() const { return legal(value_); }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float size() const;
    void setSize(float s);

    void onEnable() override;
    void onDrag(PointerEventData& data) override;

    static void describe(TypeBuilder<Scrollbar>& t);

  private:
    float legal(float v) const;
    void set(float v, bool notify);
    void updateVisuals();

    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace qv
