/*
 * Shows one upgradable property of a weapon as a bar and sells its next level for coins. fill_bar
 * turns the stored level into the bar, the price label and next_invent_no; upgrade_pressed buys
 * from that label and number, then calls fill_bar again. The label is therefore working data, not
 * just display, and must stay in step with next_invent_no.
 */
#include "game/menus/inventory.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/level/scene_switches.h"
#include "game/menus/Weapon_selection.h"
#include "game/menus/price_label.h"

namespace game {

namespace {
// Five levels fill the bar; level 3 gives 0.6.
constexpr float kFillPerLevel = 0.2f;
}

void inventory::awake() {
    // Despite its name, weapon_name holds the whole preference key, made from the weapon number
    // and inventory_name.
    weapon_name = "weapon_" + std::to_string(weapon_number) + "_" + inventory_name;
    qv::Prefs::of(runtime()).seedInt(weapon_name, initial_value);
}

void inventory::onEnable() {
    fill_bar();
}

// Prices are indexed by the level they buy. At level 2, with four prices and a final_value of at
// least 3, the label shows upgrade_prices[3] and next_invent_no becomes 3. When nothing can be
// bought, the label is emptied and next_invent_no stays at the current level.
void inventory::fill_bar() {
    const int level = qv::Prefs::of(runtime()).getInt(weapon_name);
    if (bar_image) bar_image->setFillAmount(static_cast<float>(level) * kFillPerLevel);
    // A price list too short for the next level makes the bar full as far as buying goes.
    const bool canBuy = level < final_value && level + 1 >= 0 &&
                        level + 1 < static_cast<int>(upgrade_prices.size());
    setActive(upgrade_btn, canBuy);
    if (canBuy) {
        if (upgrade_price_text)
            upgrade_price_text->text =
                std::to_string(upgrade_prices[static_cast<size_t>(level + 1)]);
        next_invent_no = level + 1;
    } else {
        if (upgrade_price_text) upgrade_price_text->text.clear();
        next_invent_no = level;
    }
}

// With 500 coins and a label of 200, next_invent_no is stored as the level and 300 coins remain.
void inventory::upgrade_pressed() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    const int balance = prefs.getInt("total_coins");
    const std::optional<int> price = priceOn(upgrade_price_text.get());
    if (!price) return;
    if (balance >= *price) {
        {
            qv::Prefs::Batch purchase(prefs);
            prefs.setInt(weapon_name, next_invent_no);
            prefs.setInt("total_coins", balance - *price);
        }
        // Runs after the purchase is written, since it reads the level back from the preferences.
        fill_bar();
        // The weapon panel shows the coin total, so it is asked to refresh; if it is not found
        // under the root, this is skipped.
        if (qv::Transform* panel = transform()->root()->find("Weapon_Selection"))
            if (auto* weapons = panel->gameObject()->getComponent<Weapon_selection>())
                weapons->show_total_coins();
    } else {
        setActive(not_enough_coinobj, true);
    }
}

void inventory::describe(qv::TypeBuilder<inventory>& t) {
    t.base<qv::Behaviour>();
    t.field("weapon_number", &inventory::weapon_number)
        .field("inventory_name", &inventory::inventory_name)
        .field("weapon_name", &inventory::weapon_name)
        .field("initial_value", &inventory::initial_value)
        .field("final_value", &inventory::final_value)
        .field("upgrade_prices", &inventory::upgrade_prices)
        .field("upgrade_price_text", &inventory::upgrade_price_text)
        .field("upgrade_btn", &inventory::upgrade_btn)
        .field("bar_image", &inventory::bar_image)
        .field("not_enough_coinobj", &inventory::not_enough_coinobj)
        .field("next_invent_no", &inventory::next_invent_no)
        .method("fill_bar", &inventory::fill_bar)
        .method("upgrade_pressed", &inventory::upgrade_pressed);
}

}  // namespace game
