#include "game/player/KillBox.h"

#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"

namespace game {

void KillBox::onTriggerEnter(qv::Collider& other) {
    qv::GameObject* fallen = other.gameObject();
    if ((RestartOnPlayerKill && fallen->compareTag("Player")) ||
        (RestartOnEnemyKill && fallen->compareTag("Enemy")))
        restartLevel();
    runtime().destroy(fallen);
}

void KillBox::restartLevel() {
    // In the background, so that this box is not torn down inside its own trigger call.
    qv::Runtime& rt = runtime();
    qv::SceneManager::of(rt).loadAsync(rt.activeSceneName());
}

void KillBox::describe(qv::TypeBuilder<KillBox>& t) {
    t.base<qv::Behaviour>();
    t.field("RestartOnPlayerKill", &KillBox::RestartOnPlayerKill)
        .field("RestartOnEnemyKill", &KillBox::RestartOnEnemyKill);
}

}  // namespace game
