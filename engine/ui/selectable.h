#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"

namespace qv {

class Graphic;

enum class Transition { None, ColorTint };

// Base of the widgets the player presses (button, slider, scroll bar): the interactable
// switch, the optional colour tint of a target graphic, and selection on press.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    Transition transition = Transition::None;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable here and in every enabled canvas group above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    // What the target graphic's colour is multiplied by when drawn.
    Color tintColor() const;

    // A press on an interactable widget selects it in the event system.
    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onDisable() override { pressed_ = false; }

    static void describe(TypeBuilder<Selectable>& t);

  private:
    bool pressed_ = false;
};

}  // namespace qv
