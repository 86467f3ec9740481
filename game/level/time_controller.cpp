/*
 * Counts a level's time upward, starting from the engine's time since level load, and hands it to
 * the HUD. The HUD is looked up by tag once, in start; without one the count still runs.
 */
#include "game/level/time_controller.h"

#include "engine/core/runtime.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"

namespace game {

void time_controller::start() {
    init_time = static_cast<float>(runtime().time().timeSinceLevelLoad());
    if (qv::GameObject* hud = runtime().findWithTag("ingamegui"))
        gui_script = qv::Ref<IngameGui>(hud->getComponent<IngameGui>());
}

void time_controller::update() {
    if (GameManager::is_game_ended || runtime().timeScale() == 0) return;
    if (IngameGui* hud = gui_script.get()) {
        // The HUD gets the count from before this frame's step, so the first update shows the
        // starting value unchanged.
        hud->time_remain = init_time;
        hud->update_time_gui();
    }
    init_time += runtime().time().deltaTime;
}

void time_controller::describe(qv::TypeBuilder<time_controller>& t) {
    t.base<qv::Behaviour>();
    t.field("init_time", &time_controller::init_time)
        .field("gui_script", &time_controller::gui_script);
}

}  // namespace game
