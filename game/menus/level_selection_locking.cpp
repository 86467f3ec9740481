/*
 * Sets the look of the listed levels from the stored count each time the panel is enabled.
 * unlockedInMission turns that count into the number open in the selected mission; levels above it
 * lose their button and get the locked look. With 5 stored in mission 0, levels 1 to 5 are open, 6
 * and up are locked, and button 5 is told to play its animation.
 */
#include "game/menus/level_selection_locking.h"

#include "engine/anim/animator.h"
#include "game/level/scene_switches.h"
#include "game/menus/level_unlock_count.h"
#include "game/menus/main_menu_1.h"
#include "game/model/game_data.h"
#include "game/model/interface_sounds.h"

namespace game {

void level_selection_locking::onEnable() {
    levels_unlocked = game_data::Instance().get_level_no();
    mission_selected = main_menu_1::mission_no;
    const int open = unlockedInMission(levels_unlocked, mission_selected);
    for (size_t i = 1; i < unlocked_levels.size(); ++i) {
        const bool locked = static_cast<int>(i) > open;
        if (locked) setActive(unlocked_levels[i], false);
        // The newest level's button plays its "unlocked" animation; a stored count beyond the
        // list has no such button.
        if (!locked && static_cast<int>(i) == levels_unlocked && unlocked_levels[i])
            if (auto* animator = unlocked_levels[i]->getComponent<qv::Animator>())
                animator->setBool("unlocked", true);
        // The lists may differ in length; the unlocked one sets how far the loop goes.
        if (i < locked_levels.size()) setActive(locked_levels[i], locked);
    }
    playClick();
}

void level_selection_locking::describe(qv::TypeBuilder<level_selection_locking>& t) {
    t.base<qv::Behaviour>();
    t.field("unlocked_levels", &level_selection_locking::unlocked_levels)
        .field("locked_levels", &level_selection_locking::locked_levels)
        .field("levels_unlocked", &level_selection_locking::levels_unlocked)
        .field("mission_selected", &level_selection_locking::mission_selected);
}

}  // namespace game
