/*
 * Registers the group's three settings by name for reflection, in addition to those of Behaviour.
 */
#include "engine/ui/canvas_group.h"

namespace qv {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.base<Behaviour>();
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace qv
