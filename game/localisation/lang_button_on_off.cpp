/*
 * Switches its own object off at start when the stored country is "Pakistan" and ignore_country is
 * not set; otherwise the object's active state is left alone.
 */
#include "game/localisation/lang_button_on_off.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/menus/preloadingscene.h"

namespace game {

void lang_button_on_off::start() {
    if (qv::Prefs::of(runtime()).getString("which_country") == "Pakistan" &&
        !preloadingscene::ignore_country)
        gameObject()->setActive(false);
}

void lang_button_on_off::describe(qv::TypeBuilder<lang_button_on_off>& t) {
    t.base<qv::Behaviour>();
}

}  // namespace game
