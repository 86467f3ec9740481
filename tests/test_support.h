#pragma once
// Helpers every test program shares.
#include <string>
#include <string_view>

namespace qvtest {

// A path inside the source tree, whatever folder the test program runs from.
inline std::string sourcePath(std::string_view relative) {
    return std::string(QV_SOURCE_DIR "/").append(relative);
}

}  // namespace qvtest
