#include "engine/content/script_steps.h"

#include <map>

namespace qv {

namespace {
std::map<std::string, ScriptStepKind, std::less<>>& table() {
    static std::map<std::string, ScriptStepKind, std::less<>> steps;
    return steps;
}
}  // namespace

void ScriptSteps::add(std::string key, ScriptStepKind kind) {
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

}  // namespace qv
