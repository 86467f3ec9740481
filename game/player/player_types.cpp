#include "game/player/player_types.h"

#include "engine/core/register.h"
#include "game/player/InputControl.h"
#include "game/player/InputManager.h"
#include "game/player/InputManagerScriptSteps.h"
#include "game/player/Joy_Stick_Handler.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/SwitchControls.h"
#include "game/player/UIButton.h"
#include "game/player/UIJoystick.h"

namespace game {

void registerPlayerTypes() {
    auto& reg = qv::types();
    if (reg.of<InputManager>()) return;
    reg.addRecord<InputControl>("InputControl");
    reg.addComponent<InputManager>("InputManager");
    reg.addComponent<UIButton>("UIButton");
    reg.addComponent<UIJoystick>("UIJoystick");
    reg.addComponent<Joy_Stick_Handler>("Joy_Stick_Handler");
    reg.addComponent<SwitchControls>("SwitchControls");
    reg.addComponent<PlayerMovement>("PlayerMovement");
    reg.addComponent<PlayerSpawnPoint>("PlayerSpawnPoint");
    registerInputScriptSteps();
}

}  // namespace game
