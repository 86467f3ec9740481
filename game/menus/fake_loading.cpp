/*
 * Drives a timed progress bar and its percentage text, then calls now_start on the linked
 * preloadingscene. onEnable resets the bar and update advances it by the frame time until the
 * duration has passed.
 */
#include "game/menus/fake_loading.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "game/menus/preloadingscene.h"

namespace game {

void fake_loading::onEnable() {
    if (qv::Image* bar = buttonToLoad.get()) {
        bar->type = qv::ImageType::Filled;
        bar->setFillAmount(0);
    }
    canRun = true;
    // The duration must be copied before timeToLoad is cleared, because the same field then counts
    // the elapsed time.
    originalTime = timeToLoad;
    timeToLoad = 0;
}

void fake_loading::update() {
    if (!canRun) return;
    timeToLoad += runtime().time().deltaTime;
    // A bar of no length is full at once.
    const float fill = std::clamp(originalTime > 0 ? timeToLoad / originalTime : 1.0f, 0.0f, 1.0f);
    if (qv::Image* bar = buttonToLoad.get()) bar->setFillAmount(fill);
    // The fraction is cut off, not rounded. Halfway through a 5 second bar, 2.5 / 5 gives 50%.
    if (PercentageText) PercentageText->text = std::to_string(static_cast<int>(fill * 100)) + "%";
    if (timeToLoad > originalTime) {
        // Stops later frames from calling now_start again.
        canRun = false;
        if (preloadingscene* boot = preloadingscene_script.get()) boot->now_start();
    }
}

void fake_loading::describe(qv::TypeBuilder<fake_loading>& t) {
    t.base<qv::Behaviour>();
    t.field("PercentageText", &fake_loading::PercentageText)
        .field("buttonToLoad", &fake_loading::buttonToLoad)
        .field("preloadingscene_script", &fake_loading::preloadingscene_script)
        .field("timeToLoad", &fake_loading::timeToLoad)
        .field("originalTime", &fake_loading::originalTime)
        .field("canRun", &fake_loading::canRun);
}

}  // namespace game
