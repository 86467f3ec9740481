#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_file.h"

namespace qv {

class Runtime;

// A kind of step in headless scripts ({"at": 1.0, "KEY": value}) that a module carries out,
// e.g. "event" (input actions) from the game or "tap" from the UI.
struct ScriptStepKind {
    // Checks a step's value before the run; returns the problem, empty when fine.
    std::function<std::string(const Json& value)> check;
    // Carries the step out at its time; returns the problem (a failure of the run), empty
    // when done.
    std::function<std::string(Runtime& rt, const Json& value)> run;
};

// Process-wide table of the step kinds that modules add at start-up.
class ScriptSteps {
  public:
    static void add(std::string key, ScriptStepKind kind);
    static const ScriptStepKind* find(std::string_view key);
    static std::vector<std::string> keys();
};

}  // namespace qv
