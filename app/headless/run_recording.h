#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/level_summary.h"
#include "engine/content/json_file.h"
#include "engine/ui/input.h"

namespace app {

// A recorded run, as JSON lines (docs/recordings.md): a header, then every input that reached
// the game with the frame it arrived in, a check of the world's state every second, and an
// end line. Frames are the game's own (1/60 s each), never the wall clock's.
constexpr int kRecordingVersion = 1;
// Checks are taken after every this many frames, and after the last one.
constexpr int kFramesPerCheck = 60;

// Everything a replay needs to start the same run.
struct RecordingHeader {
    std::string program;  // the program's version
    std::string content;  // the content's fingerprint
    std::string scene;
    int level = -1;  // the level being played; -1: none given
    uint32_t seed = 1;
    int screenWidth = 1280, screenHeight = 720;
    bool developmentBuild = false;
    bool bot = false;
    std::string madeIn;                     // "headless" or "window"
    LevelSummary::Stored stored;            // the preferences store when the run started
    std::optional<std::string> adSettings;  // the ad settings file's text, when there was one
};

// The state checked after a frame. Objects, gone objects and stored values are those that
// changed since the previous check (the first check lists them all).
struct RecordedCheck {
    std::string checksum;
    double time = 0;
    float timeScale = 1;
    std::string frameSums;  // 4 hexadecimal digits for each frame since the previous check
    std::map<std::string, std::string> objects;
    std::vector<std::string> gone;
    LevelSummary::Stored stored;
};

// One line after the header. `frame` is the frame that first sees an input, or the frame
// after which a check was taken, or the number of frames run for the end line.
struct RecordedLine {
    enum class Kind { Input, Step, Screen, AdClose, Check, End };
    Kind kind = Kind::Input;
    int64_t frame = 0;
    qv::Input::Event input;     // Input
    std::string step;           // Step: a script step's key ...
    qv::Json value;             // ... and value
    int width = 0, height = 0;  // Screen
    RecordedCheck check;        // Check
    std::string summary;        // End: what the run came to (see LevelSummary)
};

// This program's version, as recordings name it.
std::string programVersion();

std::string headerLine(const RecordingHeader& header);
std::string recordedLine(const RecordedLine& line);

struct Recording {
    RecordingHeader header;
    std::vector<RecordedLine> lines;  // the end line last
};

// Reads and checks a whole recording. A damaged one (not a recording, an unknown version, a
// line that is not JSON or not a known kind, a frame that goes back, a missing end line)
// gives nothing and `error` names the file and the line.
std::optional<Recording> readRecording(const std::filesystem::path& file, std::string& error);

}  // namespace app
