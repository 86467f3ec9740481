/*
 * Runs a scene load as a coroutine that moves the bar and text once a frame. start_loading notes
 * the time scale and starts load, which keeps the new scene from activating until the hold is
 * over. `objs` are hidden when the panel is enabled and come back only after a failed load,
 * together with the noted time scale; a successful load touches neither.
 */
#include "game/menus/loading_text.h"

#include <algorithm>

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

namespace {
constexpr float kReady = 0.9f;
constexpr float kHeldFill = 0.98f;
}  // namespace

void loading_text::onEnable() {
    loaded = false;
    for (auto& obj : objs)
        if (obj) obj->setActive(false);
}

void loading_text::start_loading(std::string scene_name) {
    // The time scale is read at the call, so a caller that freezes time right afterwards still
    // gets the earlier value back on failure.
    startCoroutine(load(std::move(scene_name), runtime().timeScale()));
}

void loading_text::start_loading_loaded() {
    start_loading(qv::SceneManager::of(runtime()).activeSceneName());
}

void loading_text::fillBars(float fill) {
    if (loading_bar) loading_bar->setFillAmount(fill);
    if (loading_bar_bg) loading_bar_bg->setFillAmount(fill);
}

qv::Routine loading_text::load(std::string scene_name, float timeScaleBefore) {
    co_await qv::nextFrame();
    auto op = qv::SceneManager::of(runtime()).loadAsync(scene_name);
    op->allowSceneActivation = false;
    while (!op->isDone() && !loaded) {
        const float p = op->progress();
        fillBars(p);
        // Scaled so that kReady reads as 100: progress 0.45 shows "50%", while the bar takes the
        // raw 0.45.
        const int percent = static_cast<int>(std::clamp(p / kReady, 0.0f, 1.0f) * 100);
        if (p < kReady) {
            if (percentage_loaded) percentage_loaded->text = std::to_string(percent) + "%";
        } else if (counter >= kHoldFrames) {
            loaded = true;
            fillBars(1);
            op->allowSceneActivation = true;
        } else {
            fillBars(kHeldFill);
            ++counter;
            if (percentage_loaded) percentage_loaded->text = "99%";
        }
        co_await qv::nextFrame();
    }
    // The loop also ends when the operation finishes by itself, so failure is checked after it.
    if (!op->failed()) co_return;
    qv::log::warn("loading: scene \"" + scene_name + "\" cannot be loaded");
    if (percentage_loaded) percentage_loaded->text = "CANNOT LOAD \"" + scene_name + "\"";
    // A wait in game time would not end if the caller had set the time scale to 0.
    co_await qv::waitRealSeconds(failure_seconds);
    for (auto& obj : objs)
        if (obj) obj->setActive(true);
    runtime().setTimeScale(timeScaleBefore);
    // Listeners run before the panel is deactivated, with `objs` shown and the time scale already
    // restored.
    onLoadFailed.invoke();
    gameObject()->setActive(false);
}

void loading_text::describe(qv::TypeBuilder<loading_text>& t) {
    t.base<qv::Behaviour>();
    t.field("objs", &loading_text::objs)
        .field("percentage_loaded", &loading_text::percentage_loaded)
        .field("loading_bar", &loading_text::loading_bar)
        .field("loading_bar_bg", &loading_text::loading_bar_bg)
        .field("loaded", &loading_text::loaded)
        .field("counter", &loading_text::counter)
        .field("failure_seconds", &loading_text::failure_seconds)
        .field("onLoadFailed", &loading_text::onLoadFailed);
    t.method("start_loading", &loading_text::start_loading)
        .method("start_loading_loaded", &loading_text::start_loading_loaded);
}

}  // namespace game
