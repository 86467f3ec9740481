#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/json_file.h"

namespace qv {
class Runtime;
}

namespace app {

// One step of a script: at `at` real seconds from the start, carry out KEY with its value.
struct ScriptStep {
    double at = 0;
    std::string key;
    qv::Json value;
};

// A headless script: {"steps": [{"at": 1.0, "KEY": value}, ...]} (see docs/headless-scripts.md).
// Keys are "timeScale", "dump", "expect" and those that modules add to qv::ScriptSteps.
class Script {
  public:
    // Reads and checks a script; every problem, naming the step, goes to `errors`.
    static std::optional<Script> load(const std::filesystem::path& file,
                                      std::vector<std::string>& errors);
    static std::optional<Script> parse(const qv::Json& doc, const std::string& origin,
                                       std::vector<std::string>& errors);

    // In time order (steps at the same time keep the file's order).
    const std::vector<ScriptStep>& steps() const { return steps_; }
    double lastStepTime() const { return steps_.empty() ? 0 : steps_.back().at; }

  private:
    std::vector<ScriptStep> steps_;
};

// Prints one JSON line per object that `path` names ("#Tag*" names every active object with
// the tag). Returns the problem, empty when the path named something (or a "#Tag*" nothing).
std::string printDump(qv::Runtime& rt, const std::string& path, std::FILE* out);

// Carries out a script's steps as real time passes: dumps, expectations (a failed one is
// printed with what was expected and what was found), time scale and the module steps.
class ScriptPlayer {
  public:
    ScriptPlayer(qv::Runtime& rt, Script script, std::FILE* out);

    // Runs every step due by `realTime` (seconds since the start of the run).
    void runDue(double realTime);
    // Steps that never ran are failures.
    void finish(double endTime);

    int expectations() const { return expectations_; }
    int failures() const { return failures_; }

  private:
    void run(const ScriptStep& step);
    void expect(const qv::Json& checks);
    void fail(const std::string& what);

    qv::Runtime& rt_;
    Script script_;
    std::FILE* out_;
    size_t next_ = 0;
    int expectations_ = 0;
    int failures_ = 0;
};

}  // namespace app
