#include "engine/content/json_file.h"

#include "engine/core/json_text.h"

#include <cstdio>

namespace qv {

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    // Plain reads: start-up reads the content file by file, and streams cost more than that.
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    std::string text;
    char chunk[16384];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        text.append(chunk, got);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return text;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentReport& report) {
    ++report.filesRead;
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        report.add({file.string(), "", "", "is a folder, not a file"});
        return std::nullopt;
    }
    auto text = readTextFile(file);
    if (!text) {
        report.add({file.string(), "", "", "cannot be read"});
        return std::nullopt;
    }
    std::string problem;
    auto doc = parseJsonText(*text, problem);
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
