#pragma once
#include <string>

#include "engine/core/reflection.h"
#include "game/model/INPUTTYPE.h"

namespace game {

// One authored key binding of the keyboard or game-pad path: the key raises `Action`.
struct InputControl {
    std::string Action;
    INPUTTYPE inputType = INPUTTYPE::KEYBOARD;
    // A key or game-pad button as engine/ui's Input names it ("space", "joystick button 0").
    std::string key;

    static void describe(qv::TypeBuilder<InputControl>& t);
};

}  // namespace game
