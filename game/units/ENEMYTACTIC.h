#pragma once
#include <cstdint>

namespace game {

// How an enemy deals with its target: close in and attack, keep a distance, or wait.
enum class ENEMYTACTIC : int32_t {
    ENGAGE = 0,
    KEEPCLOSEDISTANCE = 1,
    KEEPMEDIUMDISTANCE = 2,
    KEEPFARDISTANCE = 3,
    STANDSTILL = 4,
};

}  // namespace game
