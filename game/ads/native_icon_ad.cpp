/*
 * Fills an icon tile with a randomly drawn game and changes it every three seconds. Enabling first
 * lays the feed's downloaded games over the scene's lists, then asks the feed for more and starts
 * the rotation. The drawn index is kept in rand, which ties a press on the tile to the game on
 * display.
 */
#include "game/ads/native_icon_ad.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/url_opener.h"
#include "game/ads/feed_lookup.h"
#include "game/ads/promoted_games.h"

namespace game {

void native_icon_ad::onEnable() {
    if (!promotionsCanShow(runtime())) {
        gameObject()->setActive(false);
        return;
    }
    server_script = qv::Ref<Get_Data_From_Server>(findFeed(runtime()));
    // Runs before the download request, so it takes what the feed already holds; the lists are
    // filled again only at the next enabling.
    takeDownloadedGames(*server_script, games_links, game_names, feedImages_);
    server_script->CallToDownloadNativeLinksAndNativeImages(1);
    startCoroutine(rotate());
}

qv::Routine native_icon_ad::rotate() {
    for (;;) {
        // The draw starts at 1, in step with takeDownloadedGames, which leaves entry 0 alone.
        rand = runtime().random().range(1, 6);
        show(rand);
        co_await qv::waitSeconds(3);
    }
}

void native_icon_ad::show(int index) {
    if (!icon || !game_name) {
        qv::log::dev("Icon or game name " + gameObject()->name + " is not assigned");
        return;
    }
    const auto i = static_cast<size_t>(index);
    // Null is written when the index has no downloaded image, so that the previous game's texture
    // does not stay on the icon.
    icon->texture = i < feedImages_.size() ? feedImages_[i] : nullptr;
    if (i < game_images.size()) icon->sprite = game_images[i];
    if (i < game_names.size()) game_name->text = game_names[i];
}

void native_icon_ad::open_link() {
    // The link list may be shorter than the drawn index, and then a press opens nothing.
    if (rand >= 0 && static_cast<size_t>(rand) < games_links.size())
        qv::UrlOpener::open(games_links[static_cast<size_t>(rand)]);
}

void native_icon_ad::open_sponsored_link() {
    if (server_script && !server_script->privacyPolicyAddress().empty())
        qv::UrlOpener::open(server_script->privacyPolicyAddress());
}

void native_icon_ad::describe(qv::TypeBuilder<native_icon_ad>& t) {
    t.base<qv::Behaviour>();
    t.field("icon", &native_icon_ad::icon)
        .field("game_name", &native_icon_ad::game_name)
        .field("game_images", &native_icon_ad::game_images)
        .field("game_names", &native_icon_ad::game_names)
        .field("games_links", &native_icon_ad::games_links)
        .field("server_script", &native_icon_ad::server_script)
        .field("rand", &native_icon_ad::rand)
        .method("open_link", &native_icon_ad::open_link)
        .method("open_sponsored_link", &native_icon_ad::open_sponsored_link);
}

}  // namespace game
