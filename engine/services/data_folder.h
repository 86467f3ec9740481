#pragma once
#include <filesystem>

namespace qv {

// The folder where the game keeps what it stores for this user (preferences, analytics,
// ad settings). One setting for the whole program: `--data-dir` and tests replace it.
std::filesystem::path dataFolder();
void setDataFolder(std::filesystem::path folder);

// $XDG_DATA_HOME/quorvane, or ~/.local/share/quorvane when that is not set.
std::filesystem::path defaultDataFolder();

// Creates the data folder when missing; false (and a logged error) when that fails.
bool ensureDataFolder();

}  // namespace qv
