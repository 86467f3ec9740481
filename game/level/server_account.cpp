/*
 * Finds the account script by tag afresh on each call; a tagged object without the component also
 * gives null.
 */
#include "game/level/server_account.h"

#include "engine/core/game_object.h"

namespace game {

Get_Data_From_Server* findServerScript(const qv::Runtime& rt) {
    qv::GameObject* ads = rt.findWithTag("ads_obj");
    return ads ? ads->getComponent<Get_Data_From_Server>() : nullptr;
}

}  // namespace game
