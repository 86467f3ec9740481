#pragma once
#include <cstdint>

namespace game {

// Which axes an offset is given in: the world's, or those of the object it is relative to.
enum class Space : int32_t { World = 0, Self = 1 };

}  // namespace game
