#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Checks every content file; prints each problem and a closing line to stderr. True when
// the game may start. A pass is remembered in the data folder and beside the program (see
// below), so starting the same content with the same program again skips the check, in a new
// data folder too (a new player's, each test's own). `key` (when given) is set to the key of
// the content's present state ("" when it cannot be made; see below).
bool contentIsSound(const std::filesystem::path& dir, std::string* key = nullptr);

// The same with the remembered passes in `stampFile`. A pass is kept under a key made of the
// folder's path, the names, sizes, times and inodes of every file in it (and the bytes of those
// changed a moment ago) and this program's own file (its size and time), so any change to the
// content or a new build checks again. `checked` (when given) tells
// whether the check ran.
bool contentIsSound(const std::filesystem::path& dir, const std::filesystem::path& stampFile,
                    bool* checked = nullptr);

// The same with passes remembered in any of `stampFiles`; a new pass is written to each of them
// whose folder exists (one that cannot be written costs only the check next time).
bool contentIsSound(const std::filesystem::path& dir,
                    const std::vector<std::filesystem::path>& stampFiles, bool* checked = nullptr,
                    std::string* key = nullptr);

// The file in the data folder that holds the remembered passes.
inline constexpr const char* kContentStampFile = "content_checked";

// The file beside the program that holds its remembered passes: the program's path with
// ".content_checked" added; empty when the program's path cannot be read.
std::filesystem::path programStampFile();

// The file beside the program that keeps asset records read in its runs (qv::RecordCache):
// the program's path with ".records" added; empty when the path cannot be read.
std::filesystem::path programRecordsFile();

// --check-content: the check as a program. Exit code 0, or 2 when there are problems.
int runContentCheck(const std::filesystem::path& dir);

}  // namespace app
