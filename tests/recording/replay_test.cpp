// Runs recorded over the real content and replayed: the same run comes out the same, a changed
// one stops at its first diverging frame, and a recording that cannot be used says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/headless/headless_runner.h"
#include "app/headless/run_recording.h"
#include "app/headless/run_replayer.h"
#include "engine/services/data_folder.h"
#include "engine/services/prefs.h"
#include "game/game_types.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = qvtest::sourcePath("content");
const fs::path kHere = qvtest::sourcePath("tests/recording");

// Index n holds line n + 1 of the file, which matters below where messages name lines. A file that
// cannot be opened gives an empty list, so callers that need content check for it.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Replaces the whole file and ends every line with a newline, the last one too. An empty list
// leaves an empty file. The stream closes on return, so a replay started afterwards reads all of
// it.
void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Gives each test a folder of its own and points the data folder into it, so that runs read and
// write their stored values there. The data folder is a setting of the whole process, which is why
// TearDown puts the default back for the tests that follow.
class RecordingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        fs::create_directories(folder / "data");
        qv::setDataFolder(folder / "data");
    }
    void TearDown() override { qv::setDataFolder(qv::defaultDataFolder()); }

    // Records a headless run of `options` (scene, level, seed, bot or script) into `file`.
    fs::path record(app::HeadlessOptions options, const std::string& name) {
        // The options are a copy, so filling in the content and the target file leaves the
        // caller's untouched.
        options.contentDir = kContent;
        options.record = folder / name;
        // EXPECT and not ASSERT, because a fatal gtest check can only be used in a function
        // returning void. After a failed run the path is still returned and the test goes on.
        EXPECT_EQ(app::runHeadlessScene(options), 0);
        return options.record;
    }
    // Eight seconds of a scripted fight in the sandbox: button events and the joystick.
    fs::path recordFight() {
        app::HeadlessOptions o;
        o.scene = "sandbox";
        o.script = kHere / "sandbox_fight.json";
        o.seconds = 8;
        return record(o, "fight.jsonl");
    }
    // Sets no length in seconds: the run goes on until the bot has won or lost the level. Give
    // different names to keep two recordings in one test, as the same name is written again.
    fs::path recordBotLevel(uint32_t seed, const std::string& name = "bot.jsonl") {
        app::HeadlessOptions o;
        o.scene = "1";
        o.level = 1;
        o.seed = seed;
        o.bot = true;
        return record(o, name);
    }

    // Must stay above folder, which is initialised from it: members are initialised in the order
    // they are declared.
    const qvtest::TempFolder scratch{"qv-recording"};
    const fs::path folder = scratch.path();
};

TEST_F(RecordingTest, ABotRunReplaysToTheSameEndOverSeveralSeeds) {
    for (uint32_t seed : {1u, 29u}) {
        // Otherwise the second seed would start from whatever the first run had stored and not
        // from an empty store.
        fs::remove_all(folder / "data");
        fs::path file = recordBotLevel(seed);
        app::ReplayResult replay = app::replayHeadless(file, kContent);
        EXPECT_EQ(replay.exitCode, 0) << "seed " << seed << ": " << replay.verdict;
        EXPECT_TRUE(has(replay.verdict, "all the same as recorded")) << replay.verdict;
        // The end line holds what the recorded run came to: a finished level.
        std::vector<std::string> lines = readLines(file);
        // Calling back() on an empty list is undefined, so this has to stop the test.
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(has(lines.back(), "\"end\":\"won, ") || has(lines.back(), "\"end\":\"lost, "))
            << lines.back();
        // The replay works out its own summary, and the recorded end line must contain it word for
        // word.
        EXPECT_TRUE(has(lines.back(), replay.summary)) << replay.summary;
    }
}

TEST_F(RecordingTest, ScriptedEventsAndFingersAreRecordedAndReplayed) {
    fs::path file = recordFight();
    std::string text;
    for (const std::string& line : readLines(file))
        text += line + "\n";
    // Button events reach the game as steps; the joystick as a finger on it.
    EXPECT_TRUE(has(text, "\"step\":\"event\",\"value\":[\"Punch\",\"PRESS\"]")) << text;
    EXPECT_TRUE(has(text, "\"touch\":\"move\",\"finger\":0")) << text;
    app::ReplayResult replay = app::replayHeadless(file, kContent);
    EXPECT_EQ(replay.exitCode, 0) << replay.verdict;
    // Eight seconds at 60 frames each make 480 frames, with one check per second.
    EXPECT_EQ(replay.verdict, "480 frames, 8 checks, all the same as recorded");
}

TEST_F(RecordingTest, MissingInputsStopTheReplayAtTheFrameTheyChanged) {
    fs::path file = recordFight();
    std::vector<std::string> lines = readLines(file);
    // From frame 301 on the replay gets no input: no more blows, no more steps aside.
    std::vector<std::string> kept;
    int firstDropped = -1;
    for (const std::string& text : lines) {
        qv::Json line = qv::Json::parse(text);
        // An input is any line that is not the header, a check or the end. Checks after frame 300
        // are kept on purpose, since they are what the replay is measured against once the inputs
        // are gone.
        bool input = !line.contains("quorvane_recording") && !line.contains("check") &&
                     !line.contains("end");
        const int frame = input ? line["frame"].get<int>() : 0;
        if (input && frame > 300 && firstDropped < 0) firstDropped = frame;
        if (!input || frame <= 300) kept.push_back(text);
    }
    // Guards the test itself: if nothing had been dropped, the replay would rightly report no
    // difference.
    ASSERT_LT(kept.size(), lines.size());
    writeLines(file, kept);
    app::ReplayResult replay = app::replayHeadless(file, kContent);
    // Exit code 1 means the replay ran and diverged, 0 that it matched, and 2 that the recording
    // was refused.
    EXPECT_EQ(replay.exitCode, 1) << replay.verdict;
    ASSERT_TRUE(has(replay.verdict, "diverged at frame ")) << replay.verdict;
    // stoi stops at the first character that is not a digit, so "diverged at frame 360 (6.00 s"
    // gives 360.
    const int at = std::stoi(replay.verdict.substr(std::string("diverged at frame ").size()));
    // Up to frame 300 the inputs are complete, so a divergence there would mean that the replay
    // itself is not repeatable.
    EXPECT_GT(at, 300) << replay.verdict;
    // Not every input changes the world at once (a button pressed while the fighter is still
    // reeling from a blow does nothing), but the next ones do, within two seconds.
    EXPECT_LE(at, firstDropped + 120)
        << "first input missing at frame " << firstDropped << ": " << replay.verdict;
    EXPECT_TRUE(has(replay.verdict, "Player")) << replay.verdict;
}

TEST_F(RecordingTest, AChangedCheckNamesTheObjectThatDiffers) {
    fs::path file = recordFight();
    std::vector<std::string> lines = readLines(file);
    // Starts at 1 to leave the header alone.
    for (size_t i = 1; i < lines.size(); ++i) {
        qv::Json line = qv::Json::parse(lines[i]);
        // The test for "check" comes first so that the frame is only looked up in lines that are
        // checks.
        if (!line.contains("check") || line["frame"] != 120) continue;
        ASSERT_TRUE(line["objects"].contains("Player")) << "the fighter moved in the second second";
        // Only the expected value changes while all inputs stay as they were. The replay therefore
        // plays just as recorded, and the verdict must blame the check at frame 120, which is 2.00
        // s at 60 frames a second, and name this one object.
        line["objects"]["Player"] = "00000000";
        lines[i] = line.dump();
    }
    writeLines(file, lines);
    app::ReplayResult replay = app::replayHeadless(file, kContent);
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_TRUE(has(replay.verdict,
                    "diverged at frame 120 (2.00 s of play): the check after "
                    "frame 120 differs while every frame before it moved the "
                    "same: 1 object differs: Player"))
        << replay.verdict;
}

TEST_F(RecordingTest, AnotherVersionOrOtherContentIsRefused) {
    fs::path file = recordFight();
    std::vector<std::string> lines = readLines(file);
    // Each case starts again from this untouched header, so the changed program of the first does
    // not carry over into the second.
    const std::string header = lines[0];
    struct Case {
        const char* field;
        const char* value;
        std::string said;
    };
    // The recording was made a moment ago from the same content, so its fingerprint is also the
    // one the refusal has to show for the content here.
    const std::string here = qv::Json::parse(header)["content"];
    for (const Case& c :
         {Case{"program", "0.0.1",
               "it was made by quorvane 0.0.1 and this is quorvane " + app::programVersion()},
          Case{"content", "0123456789abcdef",
               "it was made with other content (fingerprint 0123456789abcdef; the content in " +
                   kContent.string() + " is " + here + ")"}}) {
        qv::Json changed = qv::Json::parse(header);
        changed[c.field] = c.value;
        lines[0] = changed.dump();
        writeLines(file, lines);
        app::ReplayResult replay = app::replayHeadless(file, kContent);
        EXPECT_EQ(replay.exitCode, 2) << c.field;
        // The whole text is compared, so a change in the wording of a refusal has to be made here
        // too.
        EXPECT_EQ(replay.verdict, file.string() + " cannot be replayed here: " + c.said);
    }
}

TEST_F(RecordingTest, AReplayStartsFromTheRecordedStoreAndLeavesThePlayersAlone) {
    {
        // The block ends the life of this store before the run begins, so two stores are not open
        // on the same file at once.
        qv::Prefs store(folder / "data" / qv::Prefs::kFileName);
        store.setInt("total_coins", 1000);
        store.setFloat("music_value", 0.25f);
    }
    fs::path file = recordBotLevel(1);
    const std::string recorded = readLines(file).back();
    // The run pays 250 coins on top of the 1000 stored above, which proves that it read the
    // player's store.
    EXPECT_TRUE(has(recorded, "total_coins 1000 -> 1250")) << recorded;
    {
        qv::Prefs store(folder / "data" / qv::Prefs::kFileName);
        // Changes the store after recording. A replay that wrongly started from it would report
        // coins counted from 7, not from 1000.
        store.setInt("total_coins", 7);
    }
    app::ReplayResult replay = app::replayHeadless(file, kContent);
    EXPECT_EQ(replay.exitCode, 0) << replay.verdict;
    EXPECT_TRUE(has(replay.summary, "total_coins 1000 -> 1250")) << replay.summary;
    // Opened for reading only, so that looking at the store cannot change it.
    qv::Prefs store(folder / "data" / qv::Prefs::kFileName, qv::Prefs::Access::ReadOnly);
    EXPECT_EQ(store.getInt("total_coins"), 7) << "the player's own store is not touched";
    // The replay has to leave the data folder set as it found it, not only the files inside.
    EXPECT_EQ(qv::dataFolder(), folder / "data");
}

// Damaged recordings: each is refused before anything runs, naming the file and the line.
TEST_F(RecordingTest, ADamagedRecordingNamesTheLine) {
    fs::path good = recordFight();
    const std::vector<std::string> lines = readLines(good);
    // The cases below replace lines by index up to 5, and this makes sure that they exist.
    ASSERT_GT(lines.size(), 20u);
    // Also the number reported when the end line is missing. The file is then one line shorter,
    // and the message names the place where that line should have been.
    const std::string last = std::to_string(lines.size());
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string said;
    };
    auto with = [&](size_t index, const std::string& text) {
        std::vector<std::string> out = lines;
        out[index] = text;
        return out;
    };
    auto without = [&](size_t index) {
        std::vector<std::string> out = lines;
        out.erase(out.begin() + static_cast<long>(index));
        return out;
    };
    std::vector<std::string> cut = lines;
    // Half of a JSON object lacks its closing brace and cannot be parsed.
    cut.back().resize(cut.back().size() / 2);
    qv::Json header = qv::Json::parse(lines[0]);
    header["quorvane_recording"] = 2;
    qv::Json frameFive = qv::Json::parse(lines[5]);
    const int before = qv::Json::parse(lines[4])["frame"].get<int>();
    // One less than the frame of the line above it is the smallest step backwards there can be.
    frameFive["frame"] = before - 1;
    const std::vector<Case> cases = {
        {"cut mid-line", cut,
         ":" + last + ": not a line of JSON (the file is damaged or was cut short)"},
        {"no end line", without(lines.size() - 1),
         ":" + last + ": the recording stops before its end line (it was cut short)"},
        {"garbage", with(3, "this is no recording"), ":4: not a line of JSON"},
        {"number beyond a double", with(3, "{\"frame\": 1e400, \"ad\": \"close\"}"),
         ":4: a number beyond a double's range"},
        {"nested too deep",
         with(3, "{\"frame\": 1, \"ad\": " + std::string(300, '[') + std::string(300, ']') + "}"),
         ":4: nested deeper than 256 levels"},
        {"frame backwards", with(5, frameFive.dump()),
         ":6: frame " + std::to_string(before - 1) + " comes after frame " +
             std::to_string(before) + " (frames never go back)"},
        {"unknown version", with(0, header.dump()),
         ":1: recording version 2 is not known (this program reads version 1)"},
        {"not a recording", with(0, "{\"steps\": []}"),
         ":1: not a Quorvane recording (no \"quorvane_recording\" header)"},
        {"unknown kind", with(1, "{\"frame\": 1, \"wish\": \"win\"}"),
         ":2: a line of no known kind"},
        {"unknown phase", with(1, "{\"frame\": 1, \"touch\": \"hover\", \"finger\": 0}"),
         ":2: \"touch\" cannot be \"hover\""},
        {"bad finger",
         with(1, "{\"frame\": 1, \"touch\": \"down\", \"finger\": -3, \"at\": [1, 2]}"),
         ":2: \"finger\" must be a whole number from 0 to 1023, not number -3"},
        {"empty", {}, ":1: an empty file, not a recording"},
    };
    // The cases share one file name, which works because writeLines replaces the old content each
    // time.
    for (const Case& c : cases) {
        fs::path file = folder / "damaged.jsonl";
        writeLines(file, c.lines);
        std::string error;
        EXPECT_FALSE(app::readRecording(file, error)) << c.what;
        // Looks for a part of the message only, as some cases give just its beginning. Each text
        // starts with a colon because it follows the file's path.
        EXPECT_TRUE(has(error, file.string() + c.said)) << c.what << ": " << error;
        // The replay must refuse the same file by itself, with code 2 rather than a divergence.
        app::ReplayResult replay = app::replayHeadless(file, kContent);
        EXPECT_EQ(replay.exitCode, 2) << c.what;
    }
}

// The recordings kept in tests/ replay to their checks, unless the content or the version
// changed since they were made (then they are stale, not wrong).
TEST_F(RecordingTest, TheKeptRecordingsReplayToTheirChecks) {
    int replayed = 0;
    std::string stale;
    for (const auto& entry : fs::directory_iterator(kHere / "fixtures")) {
        std::string error;
        auto recording = app::readRecording(entry.path(), error);
        // A kept recording that cannot be read at all is a failure, unlike a stale one, which is
        // only set aside.
        ASSERT_TRUE(recording) << error;
        // An empty refusal means that the recording fits this program and this content.
        if (!app::replayRefusal(recording->header, kContent).empty()) {
            stale += " " + entry.path().filename().string();
            continue;
        }
        app::ReplayResult replay = app::replayHeadless(entry.path(), kContent);
        EXPECT_EQ(replay.exitCode, 0)
            << entry.path().filename() << ": " << replay.verdict
            << "\n(when the game's rules were changed on purpose, record them again: "
               "tools/record_fixtures.sh)";
        ++replayed;
    }
    // Skipping leaves the test at once, so the count below is judged only when nothing was stale.
    // A replay that failed before this point still counts as a failure.
    if (!stale.empty())
        GTEST_SKIP() << "made with other content or another version, record them again with "
                        "tools/record_fixtures.sh:"
                     << stale;
    // Without a lower limit, an empty fixtures folder would pass.
    EXPECT_GE(replayed, 2);
}

}  // namespace
