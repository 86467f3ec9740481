/*
 * Moves the stored tutorial step forward: start shows the movement panel once and stores 1, and
 * the two described methods store 4 and 5 when called from elsewhere.
 */
#include "game/model/tutorial.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"

namespace game {

void tutorial::start() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    // Any step already stored ends here, so a later start with 1 does not show the panel again.
    if (prefs.getInt("tut") != 0) return;
    if (move_tut_panel) move_tut_panel->setActive(true);
    // Stored even when no panel is set.
    prefs.setInt("tut", 1);
    is_tut_running = true;
}

void tutorial::shoot_tut() {
    qv::Prefs::of(runtime()).setInt("tut", 4);
}

void tutorial::complete_tut() {
    qv::Prefs::of(runtime()).setInt("tut", 5);
    if (shoot_tut_panel) shoot_tut_panel->setActive(false);
}

void tutorial::describe(qv::TypeBuilder<tutorial>& t) {
    t.base<qv::Behaviour>();
    t.field("move_tut_panel", &tutorial::move_tut_panel)
        .field("shoot_tut_panel", &tutorial::shoot_tut_panel)
        .method("shoot_tut", &tutorial::shoot_tut)
        .method("complete_tut", &tutorial::complete_tut);
}

}  // namespace game
