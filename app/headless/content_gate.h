#pragma once
#include <filesystem>

namespace app {

// Checks every content file; prints each problem and a closing line to stderr. True when
// the game may start.
bool contentIsSound(const std::filesystem::path& dir);

// --check-content: the check as a program. Exit code 0, or 2 when there are problems.
int runContentCheck(const std::filesystem::path& dir);

}  // namespace app
