/*
 * Invokes onEnabled each time the component is enabled, leaving the response to its listeners.
 */
#include "game/level/EnableEvent.h"

namespace game {

void EnableEvent::onEnable() {
    onEnabled.invoke();
}

void EnableEvent::describe(qv::TypeBuilder<EnableEvent>& t) {
    t.base<qv::Behaviour>();
    t.field("onEnabled", &EnableEvent::onEnabled);
}

}  // namespace game
