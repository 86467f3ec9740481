/*
 * Lays the feed's downloaded games over a display's parallel lists, replacing link, name and image
 * together at each index.
 */
#include "game/ads/promoted_games.h"

#include <algorithm>

namespace game {

void takeDownloadedGames(const Get_Data_From_Server& feed, std::vector<std::string>& links,
                         std::vector<std::string>& names,
                         std::vector<Get_Data_From_Server::TexturePtr>& images) {
    const size_t count = feed.native_images.size();
    // The lists never shrink: with 6 scene entries and 4 from the feed they stay at 6, and entries
    // 4 and 5 are untouched.
    links.resize(std::max(links.size(), count));
    names.resize(std::max(names.size(), count));
    images.resize(std::max(images.size(), count));
    for (size_t i = 1; i < count; ++i) {
        if (!feed.native_images[i] || feed.native_links[i].empty() ||
            feed.isOwnGame(feed.native_links[i]))
            continue;
        links[i] = feed.native_links[i];
        names[i] = feed.native_names[i];
        images[i] = feed.native_images[i];
    }
}

}  // namespace game
