/*
 * Registers the spawn point's prefab reference by name; it places nothing itself.
 */
#include "game/player/PlayerSpawnPoint.h"

namespace game {

void PlayerSpawnPoint::describe(qv::TypeBuilder<PlayerSpawnPoint>& t) {
    t.base<qv::Behaviour>();
    t.field("defaultPlayerPrefab", &PlayerSpawnPoint::defaultPlayerPrefab);
}

}  // namespace game
