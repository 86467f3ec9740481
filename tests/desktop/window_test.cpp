/*
 * Implements the shared helpers of the window tests. A fixture calls startWindowProcess before
 * opening a window, and pictures the window wrote come back through readPicture, to be sampled
 * with Picture::at.
 */
#include "tests/desktop/window_test.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/services/image_decoding.h"
#include "game/game_types.h"
#include "tests/test_support.h"

namespace qvtest {

// The picture must not be empty, as clamping needs a valid last pixel. At width 640, point (3, 2)
// starts at byte (2 x 640 + 3) x 4 = 5132; alpha is dropped.
Pixel Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

bool readPicture(const std::string& path, Picture& picture, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "no file";
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = qv::decodeImage(bytes, 4096, why);
    // The caller's picture is still untouched here.
    if (!image) return false;
    picture.width = image->width;
    picture.height = image->height;
    picture.rgba = std::move(image->rgba);
    return true;
}

bool startWindowProcess(XvfbDisplay& xvfb, int width, int height, std::string& why) {
    if (!xvfb.start(width, height, why)) return false;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    game::registerGameTypes();
    return true;
}

app::DesktopOptions windowOptions(const std::string& scene) {
    app::DesktopOptions options;
    options.scene = scene;
    options.contentDir = sourcePath("content");
    return options;
}

}  // namespace qvtest
