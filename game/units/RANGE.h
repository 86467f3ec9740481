#pragma once
#include <cstdint>

namespace game {

// The distance band between an enemy and its target.
enum class RANGE : int32_t {
    ATTACKRANGE = 0,
    CLOSERANGE = 1,
    MIDRANGE = 2,
    FARRANGE = 3,
    MOVEBACK = 4,
};

}  // namespace game
