#pragma once
#include <cstdint>

namespace game {

// How a weapon wears out: every use counts, or only uses that hit.
enum class DEGENERATETYPE : int32_t {
    DEGENERATEONUSE = 0,
    DEGENERATEONHIT = 1,
};

}  // namespace game
