#pragma once
// Picture files made in memory, for the tests that serve or decode images.
#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

// `rgba` holds w * h pixels of four bytes, top row first; the result is the file's bytes.
std::string encodePng(int w, int h, const std::vector<uint8_t>& rgba);
std::string encodeJpeg(int w, int h, const std::vector<uint8_t>& rgba, int quality);

}  // namespace qvtest
