#pragma once
#include <string>

namespace app {

// Reads the drawn frame (before it is shown) and writes it as a PNG.
// False with a message naming the file when it cannot be written.
bool writeScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace app
