#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct HeadlessOptions {
    // Run length: frames, or seconds of real time; neither: 10 s, or up to the last step.
    int frames = -1;
    double seconds = -1;
    uint32_t seed = 1;
    std::string scene;
    // The bot plays the level; the run ends 3 s after the result panel shows (or at the
    // frame limit).
    bool bot = false;
    // The level being played, as the menu's level buttons set it (none: the record's 1).
    int level = -1;
    std::filesystem::path script;
    std::filesystem::path contentDir;
    // Printed at the end of the run.
    std::vector<std::string> dumps;
};

// Runs the demo scene without a window and prints a one-line summary. Returns the exit code.
int runHeadlessDemo(const HeadlessOptions& options);

// Runs a content scene at 60 frames a second, following the script, then prints the dumps
// and a summary line. Exit code: 0, 1 when an expectation or step failed, 2 when the content,
// the scene or the script cannot be used.
int runHeadlessScene(const HeadlessOptions& options);

}  // namespace app
