#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Which keys and game-pad buttons press which on-screen control, by action name: the action
// names the buttons are authored with ("Punch", "Kick", "Jump", "Defend", ...), plus
// "Joystick Left/Right/Up/Down" for the stick, "Pause" for the pause button and "Tap" for a
// tap in the middle of the screen. Key names are the engine's ("a", "space", "left shift",
// "escape"); game-pad buttons are "pad a", "pad start", "pad dpleft", ...
class KeyMap {
  public:
    static constexpr const char* kFileName = "keymap.json";

    // The built-in layout.
    KeyMap();

    // Overrides from a file {"keys": {"Punch": ["j", "pad x"], ...}}: each action listed
    // replaces its keys; others keep the defaults but for the keys the file gives away. A
    // missing file is fine. Returns the problems (naming the file and entry: an unknown action
    // or key name too); a broken file changes nothing.
    // `isKeyName` tells the names the window gives a key or pad button; without it any name
    // is taken.
    using KeyNameCheck = bool (*)(const std::string& name);
    std::vector<std::string> loadOverrides(const std::filesystem::path& file,
                                           KeyNameCheck isKeyName = nullptr);
    std::vector<std::string> applyOverrides(std::string_view json, const std::string& origin,
                                            KeyNameCheck isKeyName = nullptr);

    // Every action bound to the key (usually one).
    std::vector<std::string> actionsFor(std::string_view key) const;
    const std::vector<std::string>& keysFor(const std::string& action) const;
    const std::map<std::string, std::vector<std::string>>& bindings() const { return keys_; }

  private:
    std::map<std::string, std::vector<std::string>> keys_;
};

}  // namespace app
