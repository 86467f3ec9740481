#pragma once
#include "engine/core/reflection.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv {

// A widget that calls its onClick bindings and listeners when clicked (released over the
// same button that took the press) while interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent onClick;

    // As a click would: nothing happens unless the button is active, enabled and interactable.
    void press();
    void onPointerClick(PointerEventData& data) override;

    static void describe(TypeBuilder<Button>& t);
};

}  // namespace qv
