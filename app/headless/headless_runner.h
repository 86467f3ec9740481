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
    // A bot run from the menus plays this many levels one after another in one process, going
    // on through the result panel's NEXT (HOME after a loss), and prints the memory in use
    // after each.
    int levels = 1;
    // Such a run also ends once it has won this level (0: it plays all its levels).
    int untilLevel = 0;
    std::filesystem::path script;
    std::filesystem::path contentDir;
    // Printed at the end of the run.
    std::vector<std::string> dumps;
    // Where the run is recorded (docs/recordings.md); empty: not recorded.
    std::filesystem::path record;
    // A recording to replay instead of a scene.
    std::filesystem::path replay;
};

// Runs the demo scene without a window and prints a one-line summary. Returns the exit code.
int runHeadlessDemo(const HeadlessOptions& options);

// Runs a content scene at 60 frames a second, following the script, then prints the dumps
// and a summary line. Exit code: 0, 1 when an expectation or step failed, 2 when the content,
// the scene or the script cannot be used.
int runHeadlessScene(const HeadlessOptions& options);

// Replays a recording (options.replay) over the content: its inputs at their frames, its
// checks after them. Exit code: 0 when the run came out the same, 1 when it diverged (the
// first diverging frame and the objects that differ are printed), 2 when the recording is
// damaged, or was made by another version or over other content.
int runHeadlessReplay(const HeadlessOptions& options);

// What a replay came to: the exit code as above, the summary of the replayed run, and the
// verdict: that it went the same way, how it diverged, or why it could not be replayed.
struct ReplayResult {
    int exitCode = 2;
    std::string summary;
    std::string verdict;
};
ReplayResult replayHeadless(const std::filesystem::path& file,
                            const std::filesystem::path& contentDir);

}  // namespace app
