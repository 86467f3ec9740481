#include "game/player/SwitchControls.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/model/described_lookup.h"

namespace game {

namespace {
// Tells the player's combat component which weapon art to show, when there is one.
void tellPlayerCombat(const qv::Runtime& rt, const char* method) {
    if (qv::GameObject* player = rt.findWithTag("Player"))
        if (qv::Component* combat = describedComponent(*player, "PlayerCombat"))
            callDescribed(*combat, method);
}
}  // namespace

void SwitchControls::describe(qv::TypeBuilder<SwitchControls>& t) {
    t.base<qv::Behaviour>();
    t.field("Fight_Controls", &SwitchControls::Fight_Controls);
    t.field("BaseBallBat_Controls", &SwitchControls::BaseBallBat_Controls);
    t.field("ControlIn_Use", &SwitchControls::ControlIn_Use);
    t.method("Switch_Controls_BTN", &SwitchControls::Switch_Controls_BTN);
}

void SwitchControls::Switch_Controls_BTN() {
    if (ControlIn_Use == 2) {
        if (BaseBallBat_Controls) BaseBallBat_Controls->setActive(false);
        if (Fight_Controls) Fight_Controls->setActive(true);
        ControlIn_Use = 1;
        tellPlayerCombat(runtime(), "Un_Draw_BaseBallBat");
    } else if (ControlIn_Use == 1) {
        if (Fight_Controls) Fight_Controls->setActive(false);
        if (BaseBallBat_Controls) BaseBallBat_Controls->setActive(true);
        ControlIn_Use = 2;
        tellPlayerCombat(runtime(), "Draw_BaseBallBat");
    }
}

}  // namespace game
