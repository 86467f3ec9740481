/*
 * Reads the feed's addresses from a JSON file, all or nothing: one bad entry discards the values
 * already read and yields the empty, offline settings.
 */
#include "engine/services/feed_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/data_folder.h"

namespace qv {

namespace {

bool isWebAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

}  // namespace

FeedSettings FeedSettings::load(const std::filesystem::path& file) {
    std::error_code ec;
    // A failed status check also counts as absent here, without a throw or a log line.
    if (!std::filesystem::exists(file, ec)) return {};
    auto offline = [&](const std::string& what) {
        log::error("Feed settings " + file.string() + ": " + what + "; the feed stays offline");
        return FeedSettings{};
    };
    std::ifstream in(file);
    // With exceptions off, a syntax error or an unreadable stream gives a discarded value, caught
    // below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return offline("not a JSON object");
    FeedSettings s;
    // These point into s, so the loop fills the result directly.
    const std::pair<const char*, std::string*> fields[] = {{"regional_server", &s.regionalServer},
                                                           {"global_server", &s.globalServer},
                                                           {"country_lookup", &s.countryLookup},
                                                           {"privacy_policy", &s.privacyPolicy}};
    for (auto& [key, value] : j.items()) {
        std::string* target = nullptr;
        for (auto& [name, field] : fields)
            if (key == name) target = field;
        if (!target) return offline("unknown key \"" + key + "\"");
        if (!value.is_string()) return offline("\"" + key + "\" must be a string");
        *target = value.get<std::string>();
        if (!target->empty() && !isWebAddress(*target))
            return offline("\"" + key + "\" must be an http:// or https:// address");
    }
    // Only non-empty servers gain the slash: "" must stay "" to mean offline, while an ending
    // "/feed" becomes "/feed/".
    for (std::string* server : {&s.regionalServer, &s.globalServer})
        if (!server->empty() && server->back() != '/') *server += '/';
    return s;
}

FeedSettings FeedSettings::fromDataFolder() {
    return load(dataFolder() / kFileName);
}

}  // namespace qv
