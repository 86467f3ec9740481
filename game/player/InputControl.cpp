/*
 * Registers the three fields of a key binding under their own member names.
 */
#include "game/player/InputControl.h"

namespace game {

void InputControl::describe(qv::TypeBuilder<InputControl>& t) {
    t.field("Action", &InputControl::Action);
    t.field("inputType", &InputControl::inputType);
    t.field("key", &InputControl::key);
}

}  // namespace game
