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
    // Carried out wholly through the platform input (fingers), where a recorder hears it.
    bool throughInput = false;
};

// Process-wide table of the step kinds that modules add at start-up.
class ScriptSteps {
  public:
    static void add(std::string key, ScriptStepKind kind);
    static const ScriptStepKind* find(std::string_view key);
    static std::vector<std::string> keys();

    // Carries out a step of a module's kind; returns the problem, empty when done.
    static std::string run(Runtime& rt, std::string_view key, const Json& value);
    // Hears every step that reaches the game other than through the platform input: the
    // module steps run() carries out and the runner's own that change the game (null:
    // nobody). A run's recorder listens here.
    using Listener = std::function<void(Runtime& rt, std::string_view key, const Json& value)>;
    static void setListener(Listener listener);
    static void heard(Runtime& rt, std::string_view key, const Json& value);
};

}  // namespace qv
