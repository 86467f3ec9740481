#pragma once

namespace game {

// Headless script steps for the player's input (idempotent):
//   "event": ["Punch", "PRESS"]  raises the action through the InputManager's button event;
//   "joystick": [x, y]           holds a finger on the on-screen joystick, x and y in units of
//                                its radius from the centre; [0, 0] lifts the finger.
void registerInputScriptSteps();

}  // namespace game
