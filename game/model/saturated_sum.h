#pragma once
#include <algorithm>
#include <climits>

namespace game {

// Coin totals and stored counters stop at the ends of an int instead of wrapping round
// (a stored 2147483600 plus a level's coins must not turn negative).
inline int addSaturated(int total, long long change) {
    return static_cast<int>(std::clamp<long long>(total + change, INT_MIN, INT_MAX));
}

}  // namespace game
