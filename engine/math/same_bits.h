#pragma once
#include <cstring>
#include <type_traits>

namespace qv {

// Equal to the bit, not by value: -0 and +0 differ, a NaN equals its own copy. Caches that keep
// a result for the same inputs compare this way, so whatever they hand back is what working it
// out again would give, bit for bit.
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace qv
