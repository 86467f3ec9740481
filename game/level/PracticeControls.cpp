/*
 * Hands the level type to the player's combat component, then swaps the button sets, which happens
 * even if no player is found.
 */
#include "game/level/PracticeControls.h"

#include "engine/core/runtime.h"
#include "game/level/scene_switches.h"
#include "game/player/PlayerCombat.h"

namespace game {

void PracticeControls::start() {
    if (qv::GameObject* player = runtime().findWithTag("Player"))
        if (auto* combat = player->getComponent<PlayerCombat>()) combat->Switch_COntrols(levelType);
    // Hiding comes first, so an object set in both fields ends up active.
    setActive(FightButtons, false);
    setActive(Controls, true);
}

void PracticeControls::describe(qv::TypeBuilder<PracticeControls>& t) {
    t.base<qv::Behaviour>();
    t.field("levelType", &PracticeControls::levelType)
        .field("FightButtons", &PracticeControls::FightButtons)
        .field("Controls", &PracticeControls::Controls);
}

}  // namespace game
