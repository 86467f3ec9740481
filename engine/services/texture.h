#pragma once
#include <cstdint>
#include <vector>

namespace qv {

// A decoded image: rows top to bottom, 4 bytes (R, G, B, A) a pixel.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace qv
