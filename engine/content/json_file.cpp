#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

namespace qv {

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentReport& report) {
    ++report.filesRead;
    auto text = readTextFile(file);
    if (!text) {
        report.add({file.string(), "", "", "cannot be read"});
        return std::nullopt;
    }
    try {
        return Json::parse(*text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        report.add({file.string(), "", "", std::string("invalid JSON: ") + e.what()});
        return std::nullopt;
    }
}

std::string describeJson(const Json& value) {
    std::string text = value.dump();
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
