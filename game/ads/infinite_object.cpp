/*
 * Keeps the first object to wake alive across scene loads and destroys later copies, using one
 * flag shared by the class.
 */
#include "game/ads/infinite_object.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace game {

void infinite_object::awake() {
    if (objCreated) {
        runtime().destroy(gameObject());
        return;
    }
    objCreated = true;
    runtime().keepAcrossLoads(*gameObject());
}

void infinite_object::describe(qv::TypeBuilder<infinite_object>& t) {
    t.base<qv::Behaviour>();
}

}  // namespace game
