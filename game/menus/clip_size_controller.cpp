/*
 * Shows a weapon's stored clip-size level as lit blips, with the price of the next level. It only
 * seeds and reads the level; buying is not done here.
 */
#include "game/menus/clip_size_controller.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/level/scene_switches.h"
#include "game/model/prefs_seed.h"

namespace game {

void clip_size_controller::awake() {
    // key() is built from weapon_name, so this comes before any use of it. Weapon 2 gives
    // weapon_2_clipsize, the same form of key that inventory builds.
    weapon_name = std::to_string(weapon_number);
    seedInt(qv::Prefs::of(runtime()), key(), initial_value);
}

void clip_size_controller::onEnable() {
    const int level = qv::Prefs::of(runtime()).getInt(key());
    for (size_t i = 1; i < blips.size(); ++i)
        setActive(blips[i], static_cast<int>(i) <= level);
    // Prices are indexed by the level they buy: at level 1 the label shows upgrade_prices[2]. The
    // bounds tests keep a negative stored level or a short price list from indexing outside the
    // vector.
    const bool canBuy = level < final_value && level + 1 >= 0 &&
                        level + 1 < static_cast<int>(upgrade_prices.size());
    setActive(upgrade_btn, canBuy);
    if (!upgrade_price_text) return;
    if (canBuy)
        upgrade_price_text->text = std::to_string(upgrade_prices[static_cast<size_t>(level + 1)]);
    else
        upgrade_price_text->text.clear();
}

void clip_size_controller::describe(qv::TypeBuilder<clip_size_controller>& t) {
    t.base<qv::Behaviour>();
    t.field("weapon_number", &clip_size_controller::weapon_number)
        .field("initial_value", &clip_size_controller::initial_value)
        .field("final_value", &clip_size_controller::final_value)
        .field("weapon_name", &clip_size_controller::weapon_name)
        .field("blips", &clip_size_controller::blips)
        .field("upgrade_btn", &clip_size_controller::upgrade_btn)
        .field("upgrade_price_text", &clip_size_controller::upgrade_price_text)
        .field("upgrade_prices", &clip_size_controller::upgrade_prices);
}

}  // namespace game
