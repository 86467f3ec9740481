/*
 * Decides whether the gated power may be used, going from the number of tagged enemies to the one
 * enemy's state and visibility.
 */
#include "game/level/ExtraPowerButtonHandler.h"

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "game/units/EnemyAI.h"

namespace game {

bool ExtraPowerButtonHandler::IS_One_Enemy_In_Scene() {
    const std::vector<qv::GameObject*> enemies = runtime().findGameObjectsWithTag("Enemy");
    // Enemies are counted before isDead is read, so a dead one still tagged beside a living one
    // refuses too.
    if (enemies.size() != 1) return false;
    const EnemyAI* enemy = enemies.front()->getComponent<EnemyAI>();
    if (!enemy || enemy->isDead || !clearOfTheBarriers()) return false;
    const qv::Renderer* body = enemy->mesh.get();
    return body && body->isVisible();
}

void ExtraPowerButtonHandler::describe(qv::TypeBuilder<ExtraPowerButtonHandler>& t) {
    t.base<power_button_gate>();
    t.field("mesh", &ExtraPowerButtonHandler::mesh);
}

}  // namespace game
