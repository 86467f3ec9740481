#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

struct DesktopOptions {
    std::string scene;  // empty: the built-in demo scene
    std::filesystem::path contentDir;
    uint32_t seed = 1;
    int frames = -1;         // stop after this many frames; -1: until the window closes
    std::string screenshot;  // PNG written after the last frame
    bool bench = false;      // print frame-time statistics at the end
    int width = 1280, height = 720;
};

// The desktop game: opens the window, runs the frame at 60 a second, draws the scene and its
// widgets, plays the sound, and turns keyboard, mouse, touch and game pad into engine input.
// Returns the exit code (2 when the window, GL or the content cannot be used).
int runDesktop(const DesktopOptions& options);

}  // namespace app
