#pragma once
#include <cstdint>

namespace game {

// The control set a level plays with.
enum class Level_Type : int32_t { Fighting = 0, Shooting = 1, Sword = 2, BaseBallBat = 3 };

}  // namespace game
