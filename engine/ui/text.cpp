/*
 * Registers the label's fields under string names on top of the Graphic base; the rest of the
 * class is plain data.
 */
#include "engine/ui/text.h"

namespace qv {

void Text::describe(TypeBuilder<Text>& t) {
    t.base<Graphic>();
    t.field("text", &Text::text);
    t.field("font", &Text::font);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("bestFit", &Text::bestFit);
    t.field("bestFitMinSize", &Text::bestFitMinSize);
    t.field("bestFitMaxSize", &Text::bestFitMaxSize);
}

}  // namespace qv
