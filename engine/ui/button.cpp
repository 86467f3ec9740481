/*
 * Turns pointer clicks into onClick calls, with press() as the one place that checks whether the
 * button may react.
 */
#include "engine/ui/button.h"

namespace qv {

void Button::describe(TypeBuilder<Button>& t) {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
}

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

void Button::onPointerClick(PointerEventData&) {
    press();
}

}  // namespace qv
