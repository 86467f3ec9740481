#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless/run_recording.h"
#include "app/headless/world_checksum.h"

namespace qv {
class Runtime;
}

namespace app {

// Writes a run as it is played: every input fed to the platform input, every script step that
// reaches the game another way (the bot's and a script's events, time-scale steps), changes
// of the screen's size and closed ads, each with the frame that first sees it; a check of the
// world after every second of frames; and the end. Lines are written as they happen, so a
// recording is never lost to a later failure.
class RunRecorder {
  public:
    // Opens the file and writes the header for a run about to start in `rt` (before its
    // scene loads, so the stored values are those the run starts from). False with the
    // reason when the file cannot be written.
    bool open(qv::Runtime& rt, const std::filesystem::path& file, RecordingHeader header,
              std::string& error);
    ~RunRecorder();

    // Around each frame of the run (nothing happens before open()).
    void beforeFrame();
    void afterFrame();
    // The front end closed the full-screen ad (the player pressed its close control).
    void adClosed();
    // Writes the last check and the end line; false with the reason when anything could not
    // be written.
    bool finish(const std::string& summary, std::string& error);

    // The header of a run about to start in `rt`: program, content, screen, stored values
    // and ad settings as they are now.
    static RecordingHeader headerFor(qv::Runtime& rt, const std::filesystem::path& contentDir);

  private:
    void write(RecordedLine line);
    void check();
    int64_t nextFrame() const;

    qv::Runtime* rt_ = nullptr;
    std::filesystem::path file_;
    std::ofstream out_;
    int screenWidth_ = 0, screenHeight_ = 0;
    WorldState lastState_;
    int64_t lastCheck_ = 0;
    std::string frameSums_;
    bool finished_ = false;
};

}  // namespace app
