/*
 * Shows one fighter as locked or owned from a preference whose key ends in the fighter's number.
 * awake builds the number string and seeds the key, and onEnable then reads it, so the string must
 * exist first.
 */
#include "game/menus/characters_lock_unlock.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/level/scene_switches.h"

namespace game {

void characters_lock_unlock::awake() {
    character_string = std::to_string(this_character_no);
    qv::Prefs::of(runtime()).seedInt("characters_unlocked_" + character_string,
                                     this_character_no == 1 ? 1 : 0);
}

// character_selection::buy_character writes 1 under this same key; the new look appears the next
// time this object is enabled. Any value other than 0 counts as owned.
void characters_lock_unlock::onEnable() {
    const bool owned =
        qv::Prefs::of(runtime()).getInt("characters_unlocked_" + character_string) != 0;
    setActive(locked_obj, !owned);
    setActive(unlocked_obj, owned);
}

void characters_lock_unlock::describe(qv::TypeBuilder<characters_lock_unlock>& t) {
    t.base<qv::Behaviour>();
    t.field("this_character_no", &characters_lock_unlock::this_character_no)
        .field("character_string", &characters_lock_unlock::character_string)
        .field("locked_obj", &characters_lock_unlock::locked_obj)
        .field("unlocked_obj", &characters_lock_unlock::unlocked_obj);
}

}  // namespace game
