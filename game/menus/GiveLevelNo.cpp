/*
 * Writes running numbers onto level buttons whenever this object is enabled. The buttons come from
 * the level_selection_locking component on LockUnLock, whose unlocked and locked lists are each
 * numbered from 1.
 */
#include "game/menus/GiveLevelNo.h"

#include <string>

#include "engine/ui/text.h"
#include "game/menus/level_selection_locking.h"

namespace game {

void GiveLevelNo::onEnable() {
    if (!LockUnLock) return;
    auto* list = LockUnLock->getComponent<level_selection_locking>();
    if (!list) return;
    numberLabels(list->unlocked_levels);
    numberLabels(list->locked_levels);
}

void GiveLevelNo::numberLabels(const std::vector<qv::Ref<qv::GameObject>>& buttons) {
    count = 1;
    // Index 0 is left out, so numbering begins with the button at index 1.
    for (size_t i = 1; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        for (qv::Text* label : buttons[i]->getComponentsInChildren<qv::Text>(true)) {
            // Enabling again keeps the numbers: only the first label still reads "1", and it gets
            // 1 once more.
            if (label->text != "1") continue;
            label->text = std::to_string(count);
            ++count;
        }
    }
}

void GiveLevelNo::describe(qv::TypeBuilder<GiveLevelNo>& t) {
    t.base<qv::Behaviour>();
    t.field("LockUnLock", &GiveLevelNo::LockUnLock)
        .field("count", &GiveLevelNo::count)
        .field("Characters", &GiveLevelNo::Characters);
}

}  // namespace game
