/*
 * Shows one weapon as locked or owned, from the preference that Weapon_selection::buy_weapon sets
 * to 1. awake must build weapon_string before the key is seeded or read.
 */
#include "game/menus/guns.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/level/scene_switches.h"

namespace game {

void guns::awake() {
    weapon_string = std::to_string(this_weapon_no);
    qv::Prefs::of(runtime()).seedInt("weapons_unlocked_" + weapon_string,
                                     this_weapon_no == 1 ? 1 : 0);
}

// Ownership is read only here, so a purchase made while this object stays enabled shows after it
// is next enabled.
void guns::onEnable() {
    const bool owned = qv::Prefs::of(runtime()).getInt("weapons_unlocked_" + weapon_string) != 0;
    setActive(locked_obj, !owned);
    setActive(unlocked_obj, owned);
}

void guns::describe(qv::TypeBuilder<guns>& t) {
    t.base<qv::Behaviour>();
    t.field("this_weapon_no", &guns::this_weapon_no)
        .field("weapon_string", &guns::weapon_string)
        .field("locked_obj", &guns::locked_obj)
        .field("unlocked_obj", &guns::unlocked_obj);
}

}  // namespace game
