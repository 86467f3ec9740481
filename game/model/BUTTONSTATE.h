#pragma once
#include <cstdint>

namespace game {

// Phase of a button action carried by input events. Nothing raises HOLD.
enum class BUTTONSTATE : int32_t { PRESS = 0, RELEASE = 5, HOLD = 10 };

}  // namespace game
