#include "app/headless/content_gate.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/headless/content_fingerprint.h"
#include "app/headless/fnv1a.h"
#include "engine/content/content_checker.h"
#include "engine/content/language_file.h"
#include "engine/services/data_folder.h"

namespace app {

namespace {
qv::ContentReport checkAndPrint(const std::filesystem::path& dir) {
    qv::ContentReport report = qv::checkContent(dir);
    for (auto& e : report.errors)
        std::fprintf(stderr, "%s\n", e.describe().c_str());
    return report;
}

// Passes kept in the stamp file; older ones drop out.
constexpr size_t kRememberedPasses = 16;

// The key of a pass of `dir` by this program, or "" when one part cannot be read (then
// nothing is remembered).
std::string passKey(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto size = std::filesystem::file_size(self, ec);
    if (ec) return {};
    auto time = std::filesystem::last_write_time(self, ec);
    if (ec) return {};
    std::filesystem::path where = std::filesystem::absolute(dir, ec);
    std::string content = contentFingerprint(dir);
    if (ec || content.empty()) return {};
    Fnv1a hash;
    hash.add(self.string() + '\0' + std::to_string(size) + '\0' +
             std::to_string(time.time_since_epoch().count()) + '\0' + where.string() + '\0');
    return content + hash.hex();
}

std::vector<std::string> rememberedPasses(const std::filesystem::path& stampFile) {
    std::vector<std::string> keys;
    std::ifstream in(stampFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) keys.push_back(line);
    return keys;
}

// Written beside and renamed into place, so runs starting together never read half a file.
// A stamp that cannot be written costs only the check next time.
void rememberPass(const std::filesystem::path& stampFile, const std::string& key) {
    std::vector<std::string> keys = rememberedPasses(stampFile);
    keys.push_back(key);
    if (keys.size() > kRememberedPasses)
        keys.erase(keys.begin(), keys.end() - static_cast<long>(kRememberedPasses));
    std::error_code ec;
    std::filesystem::path part = stampFile;
    part += "." + std::to_string(::getpid());
    {
        std::ofstream out(part, std::ios::trunc);
        for (const std::string& k : keys)
            out << k << '\n';
        if (!out) return (void)std::filesystem::remove(part, ec);
    }
    std::filesystem::rename(part, stampFile, ec);
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace

bool contentIsSound(const std::filesystem::path& dir) {
    return contentIsSound(dir, qv::dataFolder() / kContentStampFile);
}

bool contentIsSound(const std::filesystem::path& dir, const std::filesystem::path& stampFile,
                    bool* checked) {
    std::string key = passKey(dir);
    if (checked) *checked = false;
    if (!key.empty()) {
        std::vector<std::string> keys = rememberedPasses(stampFile);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return true;
    }
    if (checked) *checked = true;
    qv::ContentReport report = checkAndPrint(dir);
    if (report.ok()) {
        std::error_code ec;
        if (!key.empty() && std::filesystem::is_directory(stampFile.parent_path(), ec))
            rememberPass(stampFile, key);
        return true;
    }
    std::fprintf(stderr, "quorvane: %zu content problem(s) in %s; not starting\n",
                 report.errors.size(), dir.string().c_str());
    return false;
}

int runContentCheck(const std::filesystem::path& dir) {
    qv::ContentReport report = checkAndPrint(dir);
    // A broken language file does not stop the game (that language shows its keys), but the
    // check lists it.
    for (qv::ContentError& e : qv::checkLanguageFiles(dir)) {
        std::fprintf(stderr, "%s\n", e.describe().c_str());
        report.add(std::move(e));
    }
    std::fprintf(report.ok() ? stdout : stderr,
                 "content check of %s: %d files read, %zu problem(s)\n", dir.string().c_str(),
                 report.filesRead, report.errors.size());
    return report.ok() ? 0 : 2;
}

}  // namespace app
