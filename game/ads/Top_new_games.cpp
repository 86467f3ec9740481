/*
 * Opens a random promoted link on a press, with a fixed page as fallback. start() either hides the
 * object or stores the feed that the press reads later.
 */
#include "game/ads/Top_new_games.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/url_opener.h"
#include "game/ads/feed_lookup.h"
#include "game/ads/links.h"

namespace game {

void Top_new_games::start() {
    if (!promotionsCanShow(runtime())) {
        gameObject()->setActive(false);
        return;
    }
    server_script = qv::Ref<Get_Data_From_Server>(findFeed(runtime()));
}

void Top_new_games::open_top_new_game() {
    std::optional<std::string> link;
    if (server_script) link = server_script->get_me_random_inst_link();
    // A link is set only if server_script was, so it can be used here without another test. A link
    // to this game counts as none; if the fallback is empty too, nothing opens.
    if (link && !server_script->isOwnGame(*link))
        qv::UrlOpener::open(*link);
    else if (!links::more_games_link1.get().empty())
        qv::UrlOpener::open(links::more_games_link1.get());
}

void Top_new_games::describe(qv::TypeBuilder<Top_new_games>& t) {
    t.base<qv::Behaviour>();
    t.field("server_script", &Top_new_games::server_script)
        .method("open_top_new_game", &Top_new_games::open_top_new_game);
}

}  // namespace game
