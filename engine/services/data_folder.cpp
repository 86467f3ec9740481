/*
 * Resolves one data folder for the whole process and remembers it: the first dataFolder() call
 * settles on a default from the environment unless setDataFolder() came earlier, and a later set
 * changes what following calls return.
 */
#include "engine/services/data_folder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace qv {

namespace {
std::optional<std::filesystem::path>& chosenFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

std::filesystem::path defaultDataFolder() {
    // XDG asks to ignore relative values.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "quorvane";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "quorvane";
    // Made absolute here, so once dataFolder() has stored it, a later change of working directory
    // doesn't move it.
    return std::filesystem::current_path() / ".quorvane";
}

std::filesystem::path dataFolder() {
    if (!chosenFolder()) chosenFolder() = defaultDataFolder();
    return *chosenFolder();
}

void setDataFolder(std::filesystem::path folder) {
    chosenFolder() = std::move(folder);
}

bool ensureDataFolder() {
    std::error_code ec;
    // Its return value is also false when the folder already exists, so only ec tells failure.
    std::filesystem::create_directories(dataFolder(), ec);
    if (ec) {
        log::error("Could not create the data folder " + dataFolder().string() + ": " +
                   ec.message());
        return false;
    }
    return true;
}

}  // namespace qv
