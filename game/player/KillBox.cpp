/*
 * Destroys what enters the trigger and, for a player or an enemy if so set, starts a reload of the
 * active scene. The reload is a coroutine of the box, not of the fallen object, so it outlives
 * that object.
 */
#include "game/player/KillBox.h"

#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "game/level/UIFader.h"
#include "game/level/UIManager.h"

namespace game {

void KillBox::onTriggerEnter(qv::Collider& other) {
    qv::GameObject* fallen = other.gameObject();
    if ((RestartOnPlayerKill && fallen->compareTag("Player")) ||
        (RestartOnEnemyKill && fallen->compareTag("Enemy")))
        startCoroutine(restartLevel());
    // Reached for tagged and untagged objects alike, whether or not a reload was started.
    runtime().destroy(fallen);
}

// With a UIManager but no fader it still waits the 0.7 s; without a UIManager it reloads at once.
qv::Routine KillBox::restartLevel() {
    if (UIManager* menus = runtime().findObjectOfType<UIManager>()) {
        if (UIFader* fader = menus->UI_fader.get()) {
            fader->gameObject()->setActive(true);
            fader->Fade(FADE::FadeOut, 0.7f, 0);
        }
        // The fader counts real time.
        co_await qv::waitRealSeconds(0.7f);
    }
    // In the background, so that this box is not torn down inside its own call.
    qv::Runtime& rt = runtime();
    qv::SceneManager::of(rt).loadAsync(rt.activeSceneName());
}

void KillBox::describe(qv::TypeBuilder<KillBox>& t) {
    t.base<qv::Behaviour>();
    t.field("RestartOnPlayerKill", &KillBox::RestartOnPlayerKill)
        .field("RestartOnEnemyKill", &KillBox::RestartOnEnemyKill);
}

}  // namespace game
