#pragma once
#include <charconv>
#include <cstdlib>
#include <string>

namespace qv {

// The double with the float's shortest decimal form, so JSON shows 0.1f as 0.1 rather
// than 0.10000000149011612.
inline double jsonFloat(float f) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text - 1, f);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace qv
