#include "app/headless/content_gate.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/content/content_checker.h"
#include "engine/content/file_listing.h"
#include "engine/content/json_file.h"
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

// 64 bits of every byte, eight at a time: the key is made on every start, so it must cost far
// less than the check it saves.
class WordHash {
  public:
    void add(std::string_view bytes) {
        size_t i = 0;
        for (; i + 8 <= bytes.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            mix(word);
        }
        uint64_t tail = 0;
        for (size_t shift = 0; i < bytes.size(); ++i, shift += 8)
            tail |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << shift;
        mix(tail);
        mix(bytes.size());  // so moving bytes from one piece to the next changes the sum
    }
    std::string hex() const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(state_));
        return buf;
    }

  private:
    void mix(uint64_t word) {
        state_ = (state_ ^ word) * 0x9e3779b97f4a7c15ull;
        state_ ^= state_ >> 29;
    }
    uint64_t state_ = 0x243f6a8885a308d3ull;
};

// A file changed within this many seconds of the key is hashed by its bytes: file times tick
// coarsely, so two writes close together may leave the same times and size behind.
constexpr time_t kRecentSeconds = 2;

// The key of a pass of `dir` by this program: the folder's path, every file's name in name order
// with its size, times and inode (its bytes too when it changed a moment ago), and this
// program's own file (path, size and time). A change of a file moves its change time, which no
// one can set back, so stat is enough for the settled files, and far cheaper than reading them.
// "" when a part cannot be read; then nothing is remembered.
std::string passKey(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto size = fs::file_size(self, ec);
    if (ec) return {};
    auto time = fs::last_write_time(self, ec);
    if (ec) return {};
    fs::path where = fs::absolute(dir, ec);
    if (ec) return {};
    const std::vector<qv::ListedFile> files = qv::listFiles(where, ec);
    if (ec) return {};
    WordHash hash;
    hash.add(self.string() + '\0' + std::to_string(size) + '\0' +
             std::to_string(time.time_since_epoch().count()) + '\0' + where.string());
    const time_t now = ::time(nullptr);
    for (const qv::ListedFile& file : files) {
        const struct stat& st = file.facts;
        const uint64_t facts[] = {
            static_cast<uint64_t>(st.st_size),        static_cast<uint64_t>(st.st_ino),
            static_cast<uint64_t>(st.st_mtim.tv_sec), static_cast<uint64_t>(st.st_mtim.tv_nsec),
            static_cast<uint64_t>(st.st_ctim.tv_sec), static_cast<uint64_t>(st.st_ctim.tv_nsec)};
        hash.add(file.path);
        hash.add(std::string_view(reinterpret_cast<const char*>(facts), sizeof facts));
        if (std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec) + kRecentSeconds >= now) {
            auto bytes = qv::readTextFile(file.path);
            if (!bytes) return {};
            hash.add(*bytes);
        }
    }
    return hash.hex();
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

namespace {
std::filesystem::path besideProgram(const std::string& suffix) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    self += suffix;
    return self;
}
}  // namespace

std::filesystem::path programStampFile() {
    return besideProgram(std::string(".") + kContentStampFile);
}

std::filesystem::path programRecordsFile() {
    return besideProgram(".records");
}

bool contentIsSound(const std::filesystem::path& dir, std::string* key) {
    std::vector<std::filesystem::path> stamps = {qv::dataFolder() / kContentStampFile};
    if (std::filesystem::path beside = programStampFile(); !beside.empty())
        stamps.push_back(std::move(beside));
    return contentIsSound(dir, stamps, nullptr, key);
}

bool contentIsSound(const std::filesystem::path& dir, const std::filesystem::path& stampFile,
                    bool* checked) {
    return contentIsSound(dir, std::vector<std::filesystem::path>{stampFile}, checked);
}

bool contentIsSound(const std::filesystem::path& dir,
                    const std::vector<std::filesystem::path>& stampFiles, bool* checked,
                    std::string* keyOut) {
    std::string key = passKey(dir);
    if (keyOut) *keyOut = key;
    if (checked) *checked = false;
    if (!key.empty())
        for (const std::filesystem::path& stampFile : stampFiles) {
            std::vector<std::string> keys = rememberedPasses(stampFile);
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) return true;
        }
    if (checked) *checked = true;
    qv::ContentReport report = checkAndPrint(dir);
    if (report.ok()) {
        std::error_code ec;
        if (!key.empty())
            for (const std::filesystem::path& stampFile : stampFiles)
                if (std::filesystem::is_directory(stampFile.parent_path(), ec))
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
