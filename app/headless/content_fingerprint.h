#pragma once
#include <filesystem>
#include <string>

namespace app {

// A fingerprint of every file in the content folder (names and bytes, in name order), so a
// recording can tell whether it is replayed over the content it was made with. Empty when the
// folder cannot be read.
std::string contentFingerprint(const std::filesystem::path& contentDir);

}  // namespace app
