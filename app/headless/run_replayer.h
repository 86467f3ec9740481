#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/run_recording.h"
#include "app/headless/world_checksum.h"

namespace qv {
class Runtime;
}

namespace app {

// Why a recording cannot be replayed here: made by another version of the program or over
// other content (empty when it can).
std::string replayRefusal(const RecordingHeader& header, const std::filesystem::path& contentDir);

// Reads a recording and checks that it can be replayed here; nothing, and the reason, when not.
std::optional<Recording> loadReplay(const std::filesystem::path& file,
                                    const std::filesystem::path& contentDir, std::string& error);

// The world a replay starts from, made before its runtime: a throw-away data folder holding the
// stored values and ad settings the recording started from (so the player's own progress is
// never touched) and the development switch. (The screen's size is set on the runtime, which
// starts at the headless size.) The folder goes, and the data folder setting comes back,
// with the object.
class ReplayGround {
  public:
    ReplayGround() = default;
    ~ReplayGround();
    ReplayGround(const ReplayGround&) = delete;
    ReplayGround& operator=(const ReplayGround&) = delete;

    bool prepare(const RecordingHeader& header, std::string& error);

  private:
    std::filesystem::path folder_, previous_;
};

// Feeds a recording's inputs to a runtime at their frames and checks the world after each
// frame against it. Stops at the first check that differs, naming the first frame that went
// another way and the objects that differ.
class RunReplayer {
  public:
    RunReplayer(qv::Runtime& rt, const Recording& recording);

    // Around each frame: the frame's inputs, then the checks. afterFrame() is false once the
    // run diverged (divergence() says how).
    void beforeFrame();
    bool afterFrame();
    // Every recorded frame has run.
    bool done() const;
    int64_t frames() const { return endFrame_; }
    int checksMatched() const { return checksMatched_; }
    const std::string& divergence() const { return divergence_; }
    // What the recorded run came to (its end line).
    const std::string& recordedSummary() const { return summary_; }

  private:
    void apply(const RecordedLine& line);
    void compare(const RecordedCheck& check, int64_t frame);

    qv::Runtime& rt_;
    const Recording& recording_;
    size_t next_ = 0;
    int64_t endFrame_ = 0;
    std::string summary_;
    // 4 hexadecimal digits a frame, from frame 1 on.
    std::string frameSums_;
    WorldState expected_;
    int64_t firstOff_ = 0;
    int checksMatched_ = 0;
    std::string divergence_;
};

}  // namespace app
