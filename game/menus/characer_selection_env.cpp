/*
 * Switches the fighter models on the menu stage so that at most one is on. The fighter panel
 * reaches it through find, using the tag, and needs no reference to it.
 */
#include "game/menus/characer_selection_env.h"

#include "engine/core/runtime.h"
#include "game/level/scene_switches.h"

namespace game {

void characer_selection_env::make_charater_on(int id) {
    // Clearing first means an id outside the list leaves the stage empty instead of keeping the
    // previous model.
    make_allcharater_off();
    if (id >= 0 && id < static_cast<int>(characters.size()))
        setActive(characters[static_cast<size_t>(id)], true);
}

void characer_selection_env::make_allcharater_off() {
    for (auto& model : characters)
        setActive(model, false);
}

characer_selection_env* characer_selection_env::find(qv::Runtime& rt) {
    // Gives null both when no object has the tag and when the tagged one lacks this component, so
    // callers must test the result.
    qv::GameObject* stage = rt.findWithTag("characters");
    return stage ? stage->getComponent<characer_selection_env>() : nullptr;
}

void characer_selection_env::describe(qv::TypeBuilder<characer_selection_env>& t) {
    t.base<qv::Behaviour>();
    t.field("characters", &characer_selection_env::characters)
        .method("make_charater_on", &characer_selection_env::make_charater_on)
        .method("make_allcharater_off", &characer_selection_env::make_allcharater_off);
}

}  // namespace game
