/*
 * Registers a graphic's colour and touch-catching flag for reflection, after Behaviour's fields.
 */
#include "engine/ui/graphic.h"

namespace qv {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.base<Behaviour>();
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace qv
