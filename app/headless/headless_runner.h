#pragma once
#include <cstdint>
#include <string>

namespace app {

struct HeadlessOptions {
    int frames = 600;
    uint32_t seed = 1;
};

// Runs the demo scene without a window and prints a one-line summary. Returns the exit code.
int runHeadlessDemo(const HeadlessOptions& options);

}  // namespace app
