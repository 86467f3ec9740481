#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qv {
class Runtime;
}

namespace app {

struct DesktopOptions {
    std::string scene;
    std::filesystem::path contentDir;
    uint32_t seed = 1;
    int frames = -1;         // stop after this many frames; -1: until the window closes
    std::string screenshot;  // PNG written after the last frame
    bool bench = false;      // print frame-time statistics at the end
    int width = 1280, height = 720;
    int level = -1;  // the level being played (game_data.level_no); -1: as the game has it
    // Where the run is recorded (docs/recordings.md), or the recording to replay instead of
    // playing: then the scene, seed, level and screen size come from it.
    std::filesystem::path record, replay;
    // Samples that smooth the edges (0: off); unset: the stored setting, else the driver's
    // default (see DisplaySettings).
    int msaa = -1;
    // The bot plays the run (as --bot headless); the window closes when it is done.
    bool bot = false;
};

// The desktop game: the window, the renderer, the sound and the input mapping around one
// runtime playing a content scene.
class DesktopGame {
  public:
    DesktopGame();
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Starts SDL, opens the window and the sound, checks the content and loads the scene.
    // False with the reason when any of it fails (the sound may fail: the game plays mute).
    bool open(const DesktopOptions& options, std::string& error);
    // One frame of `delta` seconds: the window's events, the game's frame with the drawing,
    // the sound; then the picture is shown. With a path, the picture is also written there as
    // a PNG (false with the reason when that fails). `running()` turns false once the player
    // closed the window.
    bool frame(float delta, const std::string& screenshot, std::string& error);
    bool running() const;
    qv::Runtime& runtime();
    // Frames step exactly 1/60 s: a recording or a replay is kept on the game's frames.
    bool fixedFrames() const;
    // The frames of the recording being replayed (0: no replay).
    int64_t replayFrames() const;
    // Ends the recording or the replay and prints what the run came to. Returns the exit code:
    // 0; 1 when a replay diverged (printed with the first diverging frame and the objects that
    // differ); 2 when the recording could not be written.
    int finish();
    // The samples smoothing the window's edges (0: none).
    int samples() const;

  private:
    // Opens the window and chooses the samples its views are drawn with.
    bool openWindow(const DesktopOptions& options, int& samples, std::string& error);
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Runs the game in the window until it closes, at 60 frames a second; with a frame count,
// that many frames of 1/60 s as fast as they draw (then the screenshot and the statistics).
// Returns the exit code: 0, or 2 when the window, GL, the content or the scene cannot be used.
int runDesktop(const DesktopOptions& options);

// Frame-time statistics of a run, in milliseconds.
struct FrameStats {
    double fps = 0, p50 = 0, p90 = 0, p95 = 0, p99 = 0, worst = 0;
};
FrameStats frameStats(std::vector<double> frameMilliseconds);

}  // namespace app
