#pragma once
#include <cstdint>

namespace game {

// Which device drives the input component.
enum class INPUTTYPE : int32_t { KEYBOARD = 0, JOYPAD = 5, TOUCHSCREEN = 10 };

}  // namespace game
