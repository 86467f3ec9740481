#pragma once
#include <filesystem>
#include <string>

namespace qv {

// Where the cross-promotion feed lives, from feed_settings.json in the data folder:
//     {"regional_server": "http://127.0.0.1:8765/", "global_server": "http://127.0.0.1:8765/",
//      "country_lookup": "", "privacy_policy": ""}
// An absent file or an empty value means offline for that part: nothing is contacted that
// the file does not name. Servers end with "/".
struct FeedSettings {
    static constexpr const char* kFileName = "feed_settings.json";

    std::string regionalServer;
    std::string globalServer;
    std::string countryLookup;
    std::string privacyPolicy;

    // A file that cannot be read, is not such an object or names something other than an
    // http(s) address is logged and read as all offline.
    static FeedSettings load(const std::filesystem::path& file);
    static FeedSettings fromDataFolder();
};

}  // namespace qv
