#include "engine/content/json_file.h"

#include "engine/core/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

namespace {

// Reads the whole file into `text` (its room kept from earlier reads); false when it cannot.
bool readInto(const std::filesystem::path& file, std::string& text) {
    text.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat facts {};
    if (::fstat(fd, &facts) == 0 && facts.st_size > 0)
        text.reserve(static_cast<size_t>(facts.st_size));
    char chunk[16384];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        text.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

}  // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    // Plain reads into room for the whole file: start-up reads the content file by file, and
    // streams, or a text grown chunk by chunk, cost more than that.
    std::string text;
    if (!readInto(file, text)) return std::nullopt;
    return text;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentReport& report) {
    ++report.filesRead;
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        report.add({file.string(), "", "", "is a folder, not a file"});
        return std::nullopt;
    }
    // The text lives only while it is parsed, so one buffer serves every file: a large block
    // asked for makes the allocator sort all its small free ones first.
    thread_local std::string text;
    if (!readInto(file, text)) {
        report.add({file.string(), "", "", "cannot be read"});
        return std::nullopt;
    }
    std::string problem;
    auto doc = parseJsonText(text, problem);
    if (!doc) report.add({file.string(), "", "", "invalid JSON: " + problem});
    return doc;
}

std::string describeJson(const Json& value) {
    // Only scalars are written out: a whole object or array may be huge.
    std::string text = value.is_structured() ? "" : value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case Json::value_t::boolean:
            return "bool " + text;
        case Json::value_t::string:
            return "string " + text;
        default:
            return "number " + text;
    }
}

}  // namespace qv
