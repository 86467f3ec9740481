#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// Switches a scene object on or off; an unset reference is skipped.
void setActive(const qv::Ref<qv::GameObject>& go, bool on);
// Whether the joystick on `joyStick` (its Joy_Stick_Handler) follows the player's touches.
void setJoystickUsable(const qv::Ref<qv::GameObject>& joyStick, bool on);

}  // namespace game
