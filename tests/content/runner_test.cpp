// Runs build/bin/quorvane on fixture content, as a person or a bot would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/content/test_types.h"

namespace {

// The exit code stays -1 when the program could not be started or did not exit normally, which no
// test here expects, so such a run fails its check.
struct RunResult {
    int exitCode = -1;
    std::string out;  // stdout and stderr
};

// Every run stores into this test program's own data folder, never the user's.
RunResult quorvane(const std::string& args) {
    // Made on the first call and shared by the later ones, so data stored by one run is still
    // there for the next run in the same test process.
    static const qvtest::TempFolder data("qv-runner");
    // The command goes through a shell, so callers must quote arguments with special characters
    // themselves, as '#Player' is below. The closing 2>&1 puts error messages into the same pipe
    // as normal output, where the tests search for both.
    std::string command =
        std::string(QV_BINARY) + " --data-dir '" + data.path().string() + "' " + args + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    size_t n;
    // Reads to the end of the output before pclose. A program that still had more to print than
    // the pipe can hold would otherwise not finish normally.
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        run.out.append(buf, n);
    int status = pclose(pipe);
    // The status packs the exit code together with how the process ended. WEXITSTATUS has a
    // meaning only after a normal exit, so a run ended by a signal is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Gives a path in the runner fixture wrapped in single quotes, ready for the shell command. With
// an empty name it gives the folder itself, which serves as the --content argument.
std::string runner(const std::string& file) {
    std::string path = contenttest::fixture("runner");
    if (!file.empty()) path += "/" + file;
    return std::string("'").append(path).append("'");
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(RunnerTest, AFailedExpectationSaysWhichAndExitsOne) {
    RunResult run = quorvane("--headless --scene Spar --seconds 4 --content " + runner("") +
                             " --script " + runner("fail.json"));
    EXPECT_EQ(run.exitCode, 1) << run.out;
    // The text stops before the actual count, so the test does not depend on how many punches the
    // fighters land. Frame 180 at 3.000 s fixes the step at 60 frames a second.
    EXPECT_TRUE(has(run.out,
                    "FAILED expectation at 3.000 s (frame 180): #Player/DemoFighter.punches "
                    "expected 999, actual "))
        << run.out;
    EXPECT_TRUE(has(run.out,
                    "#Nobody/DemoFighter.punches expected 1, but no active object tagged "
                    "\"Nobody\""))
        << run.out;
    EXPECT_FALSE(has(run.out, "localScale")) << "the passing expectation is quiet";
    // 4 seconds at 60 frames a second are 240 frames. The run goes on to its end although
    // expectations failed at frame 180.
    EXPECT_TRUE(has(run.out, "headless: scene \"Spar\", 240 frames, 4.00 s game time")) << run.out;
    EXPECT_TRUE(has(run.out, "3 expectations, 2 failed")) << run.out;
}

// Three dumps are expected: one made by the script at frame 30, then one for each of the two paths
// after --dump when the run ends at frame 120.
TEST(RunnerTest, APassingScriptDumpsJsonLinesAndExitsZero) {
    RunResult run = quorvane("--headless --scene Spar --frames 120 --content " + runner("") +
                             " --script " + runner("pass.json") + " --dump '#Player' 'Fighter B'");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::vector<nlohmann::json> dumps;
    size_t start = 0;
    // Splits the output into lines and parses those that start with a brace, since the dumps are
    // mixed with ordinary messages. A last line without a newline is still taken: find gives npos,
    // substr runs to the end, and start moves to the size, which ends the loop.
    while (start < run.out.size()) {
        size_t end = run.out.find('\n', start);
        std::string line = run.out.substr(start, end - start);
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
        start = end == std::string::npos ? run.out.size() : end + 1;
    }
    // Has to stop the test on a mismatch, because the lines below index up to dumps[2].
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    EXPECT_EQ(dumps[0]["frame"], 30);
    // Frame 30 at 60 frames a second is 0.5 s, still at full speed.
    EXPECT_DOUBLE_EQ(dumps[0]["t"].get<double>(), 0.5);
    EXPECT_EQ(dumps[0]["path"], "Fighter A");
    EXPECT_EQ(dumps[0]["components"]["DemoFighter"]["opponent"]["ref"], "Fighter B");
    EXPECT_EQ(dumps[0]["components"]["DemoFighter"]["speed"], 1.5);
    EXPECT_TRUE(dumps[0]["components"]["Transform"].contains("localPosition"));
    EXPECT_EQ(dumps[2]["path"], "Fighter B");
    EXPECT_EQ(dumps[2]["frame"], 120);
    // After a second at half speed, 1.5 s of game time have passed.
    EXPECT_NEAR(dumps[2]["t"].get<double>(), 1.5, 1e-6);
    EXPECT_TRUE(has(run.out, "3 expectations, 0 failed")) << run.out;
}

// Exit code 2 stands for a run that was refused, unlike the 1 of a run that went ahead and had a
// failure. Bad content, a bad script, an unknown scene and bad flags all have to give 2.
TEST(RunnerTest, ContentAndScriptProblemsStopTheRunWithExitTwo) {
    RunResult broken =
        quorvane("--headless --scene Broken --content '" + contenttest::fixture("broken") + "'");
    EXPECT_EQ(broken.exitCode, 2) << broken.out;
    EXPECT_TRUE(has(broken.out, "content problem(s)")) << broken.out;
    EXPECT_TRUE(has(broken.out, "not starting")) << broken.out;

    // Checking needs no scene name, and it reports problems from several files in one go: a scene
    // and a language table, the latter with the line of the repeated key.
    RunResult check =
        quorvane("--check-content --content '" + contenttest::fixture("broken") + "'");
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_TRUE(has(check.out, "scenes/Broken.json: object \"Typo\": unknown key \"colour\""))
        << check.out;
    EXPECT_TRUE(has(check.out, "languages/Repeated.xml:4: the key \"PLAY\" is given twice"))
        << check.out;

    RunResult script = quorvane("--headless --scene Spar --content " + runner("") + " --script " +
                                runner("unknown_key.json"));
    EXPECT_EQ(script.exitCode, 2) << script.out;
    EXPECT_TRUE(has(script.out, "step 1 (\"wiggle\"): unknown key (known: ")) << script.out;

    RunResult scene = quorvane("--headless --scene Nowhere --content " + runner(""));
    EXPECT_EQ(scene.exitCode, 2) << scene.out;
    EXPECT_TRUE(has(scene.out, "no scene named \"Nowhere\"")) << scene.out;

    RunResult flags = quorvane("--headless --scene Spar --frames 10 --seconds 1");
    EXPECT_EQ(flags.exitCode, 2);
    EXPECT_TRUE(has(flags.out, "--frames and --seconds exclude each other")) << flags.out;

    RunResult level = quorvane("--headless --scene Spar --level 0");
    EXPECT_EQ(level.exitCode, 2);
    EXPECT_TRUE(has(level.out, "--level must be at least 1")) << level.out;
}

TEST(RunnerTest, TheLevelFlagSetsTheLevelBeingPlayed) {
    // One frame is enough, because the level is set from the flag and the dump of game_data is
    // taken at the end of the run.
    RunResult run = quorvane("--headless --scene Spar --frames 1 --content " + runner("") +
                             " --level 7 --dump game_data");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(has(run.out, "\"level_no\":7")) << run.out;
}

TEST(RunnerTest, TapsAndDragsReachTheUiThroughTheEventSystem) {
    RunResult run = quorvane("--headless --scene Menu --seconds 2.5 --content " + runner("") +
                             " --script " + runner("tap.json"));
    // The run fails because of the tap on a missing child, not because of an expectation. That tap
    // is still counted in the total, which is why it reads "2 expectations, 1 failed" while no
    // "FAILED expectation" line appears.
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_TRUE(has(run.out,
                    "FAILED at 2.000 s (frame 120): tap \"Canvas/Nothing\": \"Canvas\" "
                    "has no child \"Nothing\""))
        << run.out;
    EXPECT_FALSE(has(run.out, "FAILED expectation")) << "two punches from two taps\n" << run.out;
    EXPECT_TRUE(has(run.out, "2 expectations, 1 failed")) << run.out;
}

TEST(RunnerTest, HelpDescribesEveryFlag) {
    RunResult run = quorvane("--help");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Kept by hand: a new flag is checked for a help line only once it is added here.
    const char* documented[] = {"--headless", "--demo",    "--scene",       "--frames",
                                "--seconds",  "--seed",    "--level",       "--script",
                                "--dump",     "--content", "--data-dir",    "--check-content",
                                "--prefs",    "--dev",     "--has-desktop", "--help"};
    for (const char* flag : documented) {
        // Each flag has its own line: the flag, its value if any, then a description.
        size_t at = run.out.find(std::string("\n  ") + flag + " ");
        ASSERT_NE(at, std::string::npos) << flag << "\n" << run.out;
        // at points to the newline before the flag, so the line starts at at + 1 and ends before
        // the next newline.
        std::string line = run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1);
        // Looks for the double space that sets off the description, starting after the two-space
        // indent and the flag: offset 8 for "--seed". A value after a single space is skipped, so
        // it does not pass for a description.
        size_t gap = line.find("  ", 2 + std::string(flag).size());
        ASSERT_NE(gap, std::string::npos) << line;
        EXPECT_NE(line.find_first_not_of(' ', gap), std::string::npos)
            << "no description: " << line;
    }

    RunResult wrong = quorvane("--no-such-flag");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(has(wrong.out, "unknown option '--no-such-flag' (see --help)")) << wrong.out;
}

TEST(RunnerTest, AWindowFlagInAHeadlessRunIsRefusedByItsOwnName) {
    // The second case leaves out --headless and gives a script instead, and is refused in the same
    // way, so a scripted run also counts as one without the window.
    struct Case {
        const char* args;
        const char* flag;
    } cases[] = {{"--headless --scene 1 --screenshot shot.png", "--screenshot"},
                 {"--scene 1 --script nothing.json --frame-stats", "--frame-stats"},
                 {"--headless --size 800x480 --scene 1", "--size"}};
    for (const Case& c : cases) {
        RunResult run = quorvane(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_TRUE(has(run.out, std::string(c.flag) + " needs the window")) << run.out;
        // The message has to name the flag that was given and not list the others that need the
        // window.
        for (const char* other : {"--screenshot", "--frame-stats", "--size"})
            if (std::string(other) != c.flag) {
                EXPECT_FALSE(has(run.out, other)) << run.out;
            }
    }
}

TEST(RunnerTest, TheDemoStillRuns) {
    RunResult run = quorvane("--headless --demo --frames 60");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(has(run.out, "demo: 60 frames")) << run.out;
}

TEST(RunnerTest, NumericFlagsOutOfRangeAndFlagsTakenAsValuesExitTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    // The limits are tried one step outside: 2147483648 is one above the largest 32-bit int and
    // 4294967296 one above the largest unsigned one. The level of twenty nines does not fit in 64
    // bits either, so it must be caught as too large and not wrap into range. The words inf and
    // nan are refused although C number parsing accepts them.
    for (const Case c : {
             Case{"--frames 2147483648", "--frames must be at most 2147483647"},
             Case{"--frames -1", "--frames must be at least 0"},
             Case{"--seconds inf", "--seconds needs a number, not 'inf'"},
             Case{"--seconds nan", "--seconds needs a number, not 'nan'"},
             Case{"--seconds 1e300", "--seconds must be from 0 to"},
             Case{"--level 99999999999999999999", "--level must be at most 2147483647"},
             Case{"--seed 4294967296", "--seed must be at most 4294967295"},
             Case{"--dump --frames 10", "--dump needs PATH..., not the flag '--frames'"},
             Case{"--content --frames 10", "--content needs DIR, not the flag '--frames'"},
         }) {
        RunResult run = quorvane(std::string("--headless --scene Spar ") + c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.out;
        EXPECT_TRUE(has(run.out, c.says)) << c.args << ": " << run.out;
    }
}

TEST(RunnerTest, ScriptProblemsFailTheRun) {
    struct Case {
        const char* script;
        int exitCode;
        const char* says;
    };
    // A script that cannot be read or understood is refused with 2. One that is valid but fails
    // while running gives 1, as with the dump at frame 6, which 30 frames are enough to reach.
    for (const Case c : {
             Case{"dump_of_nothing.json", 1, "FAILED dump at 0.100 s (frame 6): Nobody: "},
             Case{"huge_time_scale.json", 2, "(\"timeScale\"): expected a number from 0 to 100"},
             Case{"unknown_action.json", 2,
                  "(\"event\"): unknown action string \"Punchh\" (known: AllinOne, "},
             Case{"scenes", 2, "scenes: is not a regular file"},
             Case{"missing.json", 2, "missing.json: does not exist"},
         }) {
        RunResult run = quorvane("--headless --scene Spar --frames 30 --content " + runner("") +
                                 " --script " + runner(c.script));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script << ": " << run.out;
        EXPECT_TRUE(has(run.out, c.says)) << c.script << ": " << run.out;
    }
    // The same failure from the command line's own --dump, made after the last frame, so its
    // message carries no time or frame.
    RunResult finalDump =
        quorvane("--headless --scene Spar --frames 3 --content " + runner("") + " --dump Nobody");
    EXPECT_EQ(finalDump.exitCode, 1) << finalDump.out;
    EXPECT_TRUE(has(finalDump.out, "FAILED dump: Nobody: ")) << finalDump.out;
}
