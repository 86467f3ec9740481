/*
 * Keeps the step kinds by key, together with one listener that is told of steps as they run. Both
 * live in function-local statics, so they exist by the first call, even one made during static
 * initialisation.
 */
#include "engine/content/script_steps.h"

#include <map>

namespace qv {

namespace {
std::map<std::string, ScriptStepKind, std::less<>>& table() {
    static std::map<std::string, ScriptStepKind, std::less<>> steps;
    return steps;
}
ScriptSteps::Listener& listener() {
    static ScriptSteps::Listener heard;
    return heard;
}
}  // namespace

void ScriptSteps::add(std::string key, ScriptStepKind kind) {
    // Adding a key again replaces its earlier kind.
    table()[std::move(key)] = std::move(kind);
}

const ScriptStepKind* ScriptSteps::find(std::string_view key) {
    auto it = table().find(key);
    return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptSteps::keys() {
    std::vector<std::string> out;
    for (auto& [key, kind] : table())
        out.push_back(key);
    return out;
}

std::string ScriptSteps::run(Runtime& rt, std::string_view key, const Json& value) {
    const ScriptStepKind* kind = find(key);
    if (!kind) return "unknown step \"" + std::string(key) + "\"";
    // The listener is told before the step runs, so it also hears steps that then fail. A
    // throughInput kind is left out because a recorder hears its input already.
    if (!kind->throughInput) heard(rt, key, value);
    return kind->run(rt, value);
}

void ScriptSteps::setListener(Listener l) {
    listener() = std::move(l);
}

void ScriptSteps::heard(Runtime& rt, std::string_view key, const Json& value) {
    if (listener()) listener()(rt, key, value);
}

}  // namespace qv
