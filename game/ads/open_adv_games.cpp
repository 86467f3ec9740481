/*
 * Passes the button's package identifier to openStorePage, which checks it; the returned result is
 * not used here.
 */
#include "game/ads/open_adv_games.h"

#include "game/ads/store_pages.h"

namespace game {

void open_adv_games::open_link(std::string package) {
    openStorePage(package);
}

void open_adv_games::describe(qv::TypeBuilder<open_adv_games>& t) {
    t.base<qv::Behaviour>();
    t.method("open_link", &open_adv_games::open_link);
}

}  // namespace game
