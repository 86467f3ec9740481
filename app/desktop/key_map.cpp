/*
 * Holds the table from action to keys, starts it with a built-in layout and lets a JSON text
 * replace parts of it. loadOverrides reads the file and hands its text to applyOverrides, which
 * checks everything into a separate map and touches the table only when no problem was found. The
 * lookups then read the table in either direction, comparing names exactly, so keys are kept in
 * lower case.
 */
#include "app/desktop/key_map.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/json_file.h"
#include "engine/core/json_text.h"

namespace app {

// Action names are case-sensitive: "GrabCombo" and "GRABCOMBO" are two actions. No key appears
// twice here, so a key has at most one action until overrides share it.
KeyMap::KeyMap()
    : keys_{
          {"Joystick Left", {"a", "left", "pad dpleft"}},
          {"Joystick Right", {"d", "right", "pad dpright"}},
          {"Joystick Up", {"w", "up", "pad dpup"}},
          {"Joystick Down", {"s", "down", "pad dpdown"}},
          {"Punch", {"j", "z", "pad x"}},
          {"Kick", {"k", "x", "pad y"}},
          {"Jump", {"space", "pad a"}},
          {"Defend", {"l", "c", "pad b"}},
          {"Run", {"left shift", "pad leftshoulder"}},
          {"AllinOne", {"h", "pad rightstick"}},
          {"AllinOne_Sword", {"y"}},
          {"AllinOne_BaseBallBat", {"t"}},
          {"Fire", {"f", "pad rightshoulder"}},
          {"GrabCombo", {"g"}},
          {"GRABCOMBO", {"b", "pad leftstick"}},
          {"MAGICKICK", {"m", "pad paddle1"}},
          {"BigPunch", {"u"}},
          {"NewKick", {"1"}},
          {"NewKick1", {"2"}},
          {"NewKick2", {"3"}},
          {"runpunch", {"n"}},
          {"runKick1", {"v"}},
          {"runkick", {"i", "pad paddle2"}},
          {"Fly", {"q"}},
          {"Pause", {"escape", "p", "pad start"}},
          {"Tap", {"return", "pad back"}},
          {"Next Button", {"tab"}},
      } {}

std::vector<std::string> KeyMap::loadOverrides(const std::filesystem::path& file,
                                               KeyNameCheck isKeyName) {
    // The error code keeps these file checks from throwing. A directory of this name is reported,
    // unlike a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    if (!std::filesystem::is_regular_file(file, ec))
        return {file.string() + ": is not a regular file"};
    const std::optional<std::string> text = qv::readTextFile(file);
    if (!text) return {file.string() + ": cannot be read"};
    return applyOverrides(*text, file.string(), isKeyName);
}

// Works on the current bindings, so a second call adds to the first instead of starting from the
// built-in layout. An empty list is accepted and leaves its action without keys.
std::vector<std::string> KeyMap::applyOverrides(std::string_view json, const std::string& origin,
                                                KeyNameCheck isKeyName) {
    std::string problem;
    std::optional<nlohmann::json> parsed = qv::parseJsonText(json, problem);
    if (!parsed) return {origin + ": not valid JSON: " + problem};
    nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("keys") || !doc["keys"].is_object())
        return {origin + ": expected an object with a \"keys\" object"};
    std::vector<std::string> errors;
    std::map<std::string, std::vector<std::string>> changed;
    for (auto& [action, keys] : doc["keys"].items()) {
        std::string where = origin + ": keys." + action;
        if (!keys_.contains(action)) {
            // Problems are gathered and the loop goes on, so one run reports them all.
            errors.push_back(where + ": no such action (the names are those of docs/desktop.md)");
            continue;
        }
        if (!keys.is_array()) {
            errors.push_back(where + ": expected a list of key names");
            continue;
        }
        std::vector<std::string> names;
        for (auto& k : keys) {
            if (!k.is_string() || k.get<std::string>().empty()) {
                errors.push_back(where + ": key names must be non-empty texts");
                continue;
            }
            std::string name = k.get<std::string>();
            // Brings names to the table's lower case before they are checked, so "Space" matches
            // "space". The unsigned char matters: std::tolower is undefined for negative values.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (isKeyName && !isKeyName(name)) {
                errors.push_back(where + ": \"" + name + "\" is no key or pad button name");
                continue;
            }
            names.push_back(name);
        }
        changed[action] = names;
    }
    // Nothing has been written to `keys_` yet, so returning here keeps the old layout whole.
    if (!errors.empty()) return errors;
    // A key given to an action is taken off the actions the file leaves as they were, so a
    // key moved to another action no longer does its old one too.
    for (auto& [action, keys] : keys_)
        if (!changed.contains(action))
            std::erase_if(keys, [&](const std::string& key) {
                // With {"Punch": ["k"]}, Kick loses "k" but keeps "x" and "pad y", while Punch has
                // "k" alone. Two actions that both list a key in the file both keep it.
                for (auto& [_, names] : changed)
                    if (std::find(names.begin(), names.end(), key) != names.end()) return true;
                return false;
            });
    for (auto& [action, names] : changed)
        keys_[action] = names;
    return {};
}

// `key` must be in lower case to match. Actions come in the map's name order; an unbound key gives
// an empty list.
std::vector<std::string> KeyMap::actionsFor(std::string_view key) const {
    std::vector<std::string> out;
    for (auto& [action, keys] : keys_)
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) out.push_back(action);
    return out;
}

// The result refers into the table, so later overrides show through it. The static empty list
// gives unknown actions something lasting to refer to.
const std::vector<std::string>& KeyMap::keysFor(const std::string& action) const {
    static const std::vector<std::string> none;
    auto it = keys_.find(action);
    return it == keys_.end() ? none : it->second;
}

}  // namespace app
