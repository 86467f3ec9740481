/*
 * Keeps the visible button set, ControlIn_Use and the player's bat in step. The button handler
 * changes all three together, while ShowSetInUse only reapplies the visibility that ControlIn_Use
 * calls for.
 */
#include "game/player/SwitchControls.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/player/PlayerCombat.h"

namespace game {

namespace {
// The player's combat component, which shows or puts away the bat; null without a player.
PlayerCombat* playerCombat(const qv::Runtime& rt) {
    // Searched anew at each switch, so a player that was replaced is still found.
    qv::GameObject* player = rt.findWithTag("Player");
    return player ? player->getComponent<PlayerCombat>() : nullptr;
}
}  // namespace

void SwitchControls::describe(qv::TypeBuilder<SwitchControls>& t) {
    t.base<qv::Behaviour>();
    t.field("Fight_Controls", &SwitchControls::Fight_Controls);
    t.field("BaseBallBat_Controls", &SwitchControls::BaseBallBat_Controls);
    t.field("ControlIn_Use", &SwitchControls::ControlIn_Use);
    t.method("Switch_Controls_BTN", &SwitchControls::Switch_Controls_BTN);
    t.method("ShowSetInUse", &SwitchControls::ShowSetInUse);
}

void SwitchControls::Switch_Controls_BTN() {
    // The number is updated before the combat call, so code reached from there already sees the
    // new set. Values other than 1 and 2 make the button do nothing.
    if (ControlIn_Use == 2) {
        if (BaseBallBat_Controls) BaseBallBat_Controls->setActive(false);
        if (Fight_Controls) Fight_Controls->setActive(true);
        ControlIn_Use = 1;
        if (PlayerCombat* combat = playerCombat(runtime())) combat->Un_Draw_BaseBallBat();
    } else if (ControlIn_Use == 1) {
        if (Fight_Controls) Fight_Controls->setActive(false);
        if (BaseBallBat_Controls) BaseBallBat_Controls->setActive(true);
        ControlIn_Use = 2;
        if (PlayerCombat* combat = playerCombat(runtime())) combat->Draw_BaseBallBat();
    }
}

// Both sets are written each time, so one call settles any mix of shown and hidden; a value other
// than 1 or 2 hides both.
void SwitchControls::ShowSetInUse() {
    if (Fight_Controls) Fight_Controls->setActive(ControlIn_Use == 1);
    if (BaseBallBat_Controls) BaseBallBat_Controls->setActive(ControlIn_Use == 2);
}

}  // namespace game
