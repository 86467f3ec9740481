/*
 * Walks the panel's tree for level buttons on each enable and sets their locks from the stored
 * level count. The first walk also gives each button its click listener, and `wired_` keeps later
 * walks from adding a second. A press compares its level with the count again, so it follows the
 * value stored at that moment, not the one seen when the panel opened.
 */
#include "game/menus/level_buttons.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/main_menu_1.h"
#include "game/model/game_data.h"

namespace game {

namespace {

// Parents are visited before their children, and the search goes on below a match; `t` itself is
// not tested.
void eachLevelButton(qv::Transform& t, const std::function<void(qv::GameObject&)>& visit) {
    for (qv::Transform* child : t.children()) {
        qv::GameObject& go = *child->gameObject();
        if (go.getComponent<LevelUnlockedHandler>() && go.getComponent<qv::Button>()) visit(go);
        eachLevelButton(*child, visit);
    }
}

}  // namespace

void level_buttons::onEnable() {
    const int unlocked = game_data::Instance().get_level_no();
    eachLevelButton(*transform(), [&](qv::GameObject& go) {
        const int level = go.getComponent<LevelUnlockedHandler>()->MyLevel;
        if (qv::Transform* lock = go.transform()->find("Lock"))
            lock->gameObject()->setActive(level > unlocked);
        if (wired_) return;
        go.getComponent<qv::Button>()->onClick.addListener([level] {
            main_menu_1* menu = qv::Runtime::current().findObjectOfType<main_menu_1>();
            if (!menu) return;
            if (level <= game_data::Instance().get_level_no())
                menu->level_btn_pressed(level);
            else
                menu->LockedButtonClicked();
        });
    });
    // Set after the walk, not inside it, or only the first button would get a listener.
    wired_ = true;
}

void level_buttons::describe(qv::TypeBuilder<level_buttons>& t) {
    t.base<qv::Behaviour>();
}

}  // namespace game
