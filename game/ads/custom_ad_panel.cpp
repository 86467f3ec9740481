/*
 * Runs an endless loop from onEnable() that hides the panels and then shows one, possibly the same
 * as before.
 */
#include "game/ads/custom_ad_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/ads/store_pages.h"

namespace game {

qv::Routine custom_ad_panel::rotate() {
    for (;;) {
        if (!panels.empty()) {
            for (auto& panel : panels)
                if (panel) panel->setActive(false);
            // The upper bound is exclusive: 3 panels give 0, 1 or 2. Picking a null entry leaves
            // this turn blank.
            const int pick = runtime().random().range(0, static_cast<int>(panels.size()));
            if (auto& shown = panels[static_cast<size_t>(pick)]) shown->setActive(true);
        }
        // Outside the test, so that an empty list still waits instead of looping without a pause.
        co_await qv::waitSeconds(5);
    }
}

void custom_ad_panel::open_link(std::string package) {
    openStorePage(package);
}

void custom_ad_panel::describe(qv::TypeBuilder<custom_ad_panel>& t) {
    t.base<qv::Behaviour>();
    t.field("panels", &custom_ad_panel::panels).method("open_link", &custom_ad_panel::open_link);
}

}  // namespace game
