#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {

// Switches a scene object on or off; an unset reference is skipped.
void setActive(const qv::Ref<qv::GameObject>& go, bool on);
// Whether the joystick on `joyStick` (its Joy_Stick_Handler) follows the player's touches.
void setJoystickUsable(const qv::Ref<qv::GameObject>& joyStick, bool on);
// Hides the scene's hand-pointer hint, when it has one.
void hideHandPointer(const qv::Runtime& rt);

}  // namespace game
