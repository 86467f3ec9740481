/*
 * Copies the back buffer to memory, turns its rows over and hands them to stb_image_write as a
 * four-channel PNG.
 */
#include "app/desktop/screenshot.h"

#include <stb_image_write.h>

#include <vector>

#include "app/desktop/gl.h"

namespace app {

bool writeScreenshot(const std::string& path, int width, int height, std::string& error) {
    // Widening before the multiplication keeps the byte count out of int range limits.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down. Force opaque: the window has no alpha.
    std::vector<unsigned char> flipped(pixels.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With a height of 720, output row 0 is taken from row 719 of what was read.
        const unsigned char* src = &pixels[static_cast<size_t>(height - 1 - y) * row];
        unsigned char* dst = &flipped[static_cast<size_t>(y) * row];
        for (size_t i = 0; i < row; i += 4) {
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i + 2];
            dst[i + 3] = 255;
        }
    }
    // stb returns 0 on failure; its last argument is the row length in bytes.
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        error = "cannot write the screenshot '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace app
