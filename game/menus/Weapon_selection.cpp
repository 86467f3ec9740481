/*
 * Runs the weapon panel around current_weapon, the number on show. Opening the panel loads it from
 * game_data, and clicks and paging change it only in this object. It goes back to game_data
 * through set_game_data_values, on opening, on next and on a purchase. Displays are switched one
 * off and one on, so current_weapon must match the display that is on before a step or a click.
 */
#include "game/menus/Weapon_selection.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/ui/image.h"
#include "game/level/scene_switches.h"
#include "game/level/show_values.h"
#include "game/menus/character_selection.h"
#include "game/menus/price_label.h"
#include "game/model/game_data.h"
#include "game/model/interface_sounds.h"

namespace game {

// activate_weapon has to run before set_game_data_values: it loads the stored number into
// current_weapon. The other way round, whatever current_weapon held before would overwrite the
// stored choice.
void Weapon_selection::onEnable() {
    show_total_coins();
    activate_weapon();
    set_game_data_values();
}

// A number outside the list is ignored, so a stored weapon without a display shows nothing rather
// than reading past the end.
void Weapon_selection::showDisplay(int number, bool on) {
    if (number >= 0 && number < static_cast<int>(guns.size()))
        setActive(guns[static_cast<size_t>(number)], on);
}

void Weapon_selection::hideDisplaysFromOne() {
    for (size_t i = 1; i < guns.size(); ++i)
        setActive(guns[i], false);
}

// Sets every button's sprite, not just the two that change, so no earlier mark has to be
// remembered. Empty slots and buttons without an image are skipped.
void Weapon_selection::markName(int selected) {
    for (size_t i = 0; i < name_btns.size(); ++i)
        if (name_btns[i])
            if (auto* image = name_btns[i]->getComponent<qv::Image>())
                image->sprite = static_cast<int>(i) == selected ? name_red_image : name_black_image;
}

void Weapon_selection::activate_weapon() {
    const int stored = game_data::Instance().get_ist_weapon_no();
    hideDisplaysFromOne();
    showDisplay(stored, true);
    current_weapon = stored;
    markName(current_weapon);
}

// Hides before it shows, so clicking the weapon already on display leaves it on.
void Weapon_selection::weapon_btn_click(int i) {
    showDisplay(current_weapon, false);
    showDisplay(i, true);
    markName(i);
    current_weapon = i;
    playClick();
}

// Wraps at both ends: with 6 weapons, 7 becomes 1 and 0 becomes 6. The old display is hidden
// first, while current_weapon still names it.
void Weapon_selection::stepTo(int number) {
    showDisplay(current_weapon, false);
    if (number > total_weapons) number = 1;
    if (number < 1) number = total_weapons;
    current_weapon = number;
    showDisplay(current_weapon, true);
    markName(current_weapon);
    playClick();
}

void Weapon_selection::next_weapon_btn_click() {
    stepTo(current_weapon + 1);
}

void Weapon_selection::prev_weapon_btn_click() {
    stepTo(current_weapon - 1);
}

// The price is read from the label passed in. With 500 coins and a price of 300, the weapon is
// unlocked and selected and 200 coins remain; a balance equal to the price is enough. If the label
// yields no price, only the click sounds.
void Weapon_selection::buy_weapon(qv::Text* coins_req) {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    const int balance = prefs.getInt("total_coins");
    const std::optional<int> price = priceOn(coins_req);
    if (price && balance >= *price) {
        {
            qv::Prefs::Batch purchase(prefs);
            prefs.setInt("weapons_unlocked_" + std::to_string(current_weapon), 1);
            prefs.setInt("current_weapon", current_weapon);
            // Stores the bought weapon as the choice; activate_weapon below reads it back, and
            // would otherwise return to the weapon chosen earlier.
            set_game_data_values();
            prefs.setInt("total_coins", balance - *price);
        }
        hideDisplaysFromOne();
        activate_weapon();
        show_total_coins();
    } else if (price) {
        setActive(not_enough_coinobj, true);
    }
    playClick();
}

void Weapon_selection::set_game_data_values() {
    game_data::Instance().set_ist_weapon_no(current_weapon);
}

void Weapon_selection::next_pressed(qv::GameObject* obj) {
    if (obj)
        if (auto* image = obj->getComponent<qv::Image>()) image->sprite = name_red_image;
    set_game_data_values();
    playClick();
}

// Does not store current_weapon, so a weapon that was only browsed is dropped and the next opening
// loads the stored one. If the fighter panel is open behind this one, its model is put back on the
// stage.
void Weapon_selection::back_pressed() {
    gameObject()->setActive(false);
    if (character_selection_panel && character_selection_panel->activeInHierarchy())
        if (auto* fighters = character_selection_panel->getComponent<character_selection>())
            fighters->make_character_enable();
    playClick();
}

void Weapon_selection::show_total_coins() {
    show_values::show_all(runtime());
}

void Weapon_selection::describe(qv::TypeBuilder<Weapon_selection>& t) {
    t.base<qv::Behaviour>();
    t.field("guns", &Weapon_selection::guns)
        .field("name_btns", &Weapon_selection::name_btns)
        .field("name_red_image", &Weapon_selection::name_red_image)
        .field("name_black_image", &Weapon_selection::name_black_image)
        .field("total_weapons", &Weapon_selection::total_weapons)
        .field("current_weapon", &Weapon_selection::current_weapon)
        .field("not_enough_coinobj", &Weapon_selection::not_enough_coinobj)
        .field("character_selection_panel", &Weapon_selection::character_selection_panel)
        .method("weapon_btn_click", &Weapon_selection::weapon_btn_click)
        .method("next_weapon_btn_click", &Weapon_selection::next_weapon_btn_click)
        .method("prev_weapon_btn_click", &Weapon_selection::prev_weapon_btn_click)
        .method("buy_weapon", &Weapon_selection::buy_weapon)
        .method("next_pressed", &Weapon_selection::next_pressed)
        .method("back_pressed", &Weapon_selection::back_pressed)
        .method("activate_weapon", &Weapon_selection::activate_weapon)
        .method("set_game_data_values", &Weapon_selection::set_game_data_values)
        .method("show_total_coins", &Weapon_selection::show_total_coins);
}

}  // namespace game
