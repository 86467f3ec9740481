/*
 * Collects the relative names of the regular files under a folder, sorts them, then feeds each
 * name, size and content into one running hash.
 */
#include "app/headless/content_fingerprint.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app/headless/fnv1a.h"
#include "engine/content/json_file.h"

namespace app {

std::string contentFingerprint(const std::filesystem::path& contentDir) {
    std::error_code ec;
    std::vector<std::string> names;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec))
            names.push_back(std::filesystem::relative(it->path(), contentDir, ec).generic_string());
    if (ec) return {};
    // Directory iteration order is unspecified, so unsorted names could give equal folders
    // different sums.
    std::sort(names.begin(), names.end());
    Fnv1a hash;
    for (const std::string& name : names) {
        auto bytes = qv::readTextFile(contentDir / name);
        // One unreadable file voids the result rather than leaving a partial sum.
        if (!bytes) return {};
        // Name and length first, so moving bytes from one file to the next changes the sum.
        hash.add(name);
        // For a 12-byte file this adds NUL, "12", NUL between name and bytes.
        hash.add(std::string(1, '\0') + std::to_string(bytes->size()) + '\0');
        hash.add(*bytes);
    }
    return hash.hex();
}

}  // namespace app
