/*
 * Registers the template list for reflection and adds no behaviour.
 */
#include "game/level/enemy_spawner.h"

namespace game {

void enemy_spawner::describe(qv::TypeBuilder<enemy_spawner>& t) {
    t.base<qv::Behaviour>();
    t.field("enemies_prefabs", &enemy_spawner::enemies_prefabs);
}

}  // namespace game
