#include "game/level/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace game {

void GameManager::clearLevelCounters() {
    is_game_ended = false;
    total_enemies_killed = 0;
    waves_completed = false;
}

void GameManager::awake() {
    clearLevelCounters();
}

void GameManager::start() {
    clearLevelCounters();
    level_start_count = 0;
}

void GameManager::update() {
    if (!waves_completed || runtime().findWithTag("Enemy")) return;
    gameObject()->sendMessageUpwards("make_controls_false");
    waves_completed = false;
    Fade_Manager_F* fade = fade_image.get();
    // Without an overlay there is nothing to wait for: the level is won at once.
    if (!fade) return g_w_c();
    // The overlay's own update runs the fade, so its object must be on.
    fade->gameObject()->setActive(true);
    if (fade->fadeImage) fade->fadeImage->setEnabled(true);
    fade->Fade(true, 1.0f);
}

void GameManager::game_win_called() {
    decide(true);
}

void GameManager::g_w_c() {
    game_win_called();
}

void GameManager::game_lost_called() {
    decide(false);
}

void GameManager::decide(bool won) {
    if (is_game_ended) return;
    is_game_status = won;
    call_game_end();
}

void GameManager::call_game_end() {
    if (is_game_ended) return;
    is_game_ended = true;
    // A win took the controls away as its fade began; a loss takes them now, so no button
    // is left under the result panel.
    gameObject()->sendMessageUpwards("make_controls_false");
    gameObject()->sendMessageUpwards("game_ended", is_game_status, true);
}

void GameManager::describe(qv::TypeBuilder<GameManager>& t) {
    t.base<qv::Behaviour>();
    t.field("fade_image", &GameManager::fade_image)
        .field("is_game_status", &GameManager::is_game_status)
        .method("game_win_called", &GameManager::game_win_called)
        .method("g_w_c", &GameManager::g_w_c)
        .method("game_lost_called", &GameManager::game_lost_called)
        .method("call_game_end", &GameManager::call_game_end);
}

}  // namespace game
