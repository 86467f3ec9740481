/*
 * Checks a package identifier character by character and builds the store address only from one
 * that passes.
 */
#include "game/ads/store_pages.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/url_opener.h"

namespace game {

bool openStorePage(std::string_view package) {
    // An empty identifier starts out refused, and a single character such as '&' or '/' refuses
    // the rest, so nothing can add a parameter to the address.
    bool plain = !package.empty();
    for (char c : package)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_');
    if (!plain) {
        qv::log::warn("Not a package identifier: \"" + std::string(package) + "\"");
        return false;
    }
    return qv::UrlOpener::open("https://play.google.com/store/apps/details?id=" +
                               std::string(package));
}

}  // namespace game
