#pragma once
#include <filesystem>

namespace app {

// Checks every content file; prints each problem and a closing line to stderr. True when
// the game may start. A pass is remembered in the data folder (see below), so starting the
// same content with the same program again skips the check.
bool contentIsSound(const std::filesystem::path& dir);

// The same with the remembered passes in `stampFile`. A pass is kept under a key made of the
// folder's path, the names, sizes, times and inodes of every file in it (and the bytes of those
// changed a moment ago) and this program's own file (its size and time), so any change to the
// content or a new build checks again. `checked` (when given) tells
// whether the check ran.
bool contentIsSound(const std::filesystem::path& dir, const std::filesystem::path& stampFile,
                    bool* checked = nullptr);

// The file in the data folder that holds the remembered passes.
inline constexpr const char* kContentStampFile = "content_checked";

// --check-content: the check as a program. Exit code 0, or 2 when there are problems.
int runContentCheck(const std::filesystem::path& dir);

}  // namespace app
