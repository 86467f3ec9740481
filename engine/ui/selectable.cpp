/*
 * Tracks whether a widget is held down and derives its tint from that and from whether it may be
 * used. Both are worked out on request, so a change to a canvas group above shows at the next
 * query.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace qv {

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.base<Behaviour>();
    t.field("interactable", &Selectable::interactable);
    t.field("transition", &Selectable::transition);
    t.field("targetGraphic", &Selectable::targetGraphic);
    t.field("normalColor", &Selectable::normalColor);
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    // The walk begins at the widget's own object, so a group beside it counts too.
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto* g : t->gameObject()->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

Color Selectable::tintColor() const {
    if (transition != Transition::ColorTint) return Color::white();
    // Tested before pressed_, so a widget disabled while held shows the disabled colour.
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    if (auto* es = EventSystem::current()) es->setSelectedGameObject(gameObject());
}

void Selectable::onPointerUp(PointerEventData&) {
    // Cleared without an interactable check, or a widget disabled during a press would stay
    // pressed.
    pressed_ = false;
}

}  // namespace qv
