/*
 * Searches by tag on each call and keeps no pointer, so a feed that appears later is found. A
 * tagged object without the component counts as no feed.
 */
#include "game/ads/feed_lookup.h"

#include "engine/core/game_object.h"
#include "engine/services/application.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

Get_Data_From_Server* findFeed(const qv::Runtime& rt) {
    qv::GameObject* ads = rt.findWithTag("ads_obj");
    return ads ? ads->getComponent<Get_Data_From_Server>() : nullptr;
}

bool promotionsCanShow(qv::Runtime& rt) {
    if (qv::Application::of(rt).internetReachability() == qv::NetworkReachability::NotReachable)
        return false;
    Get_Data_From_Server* feed = findFeed(rt);
    return feed && feed->online();
}

}  // namespace game
