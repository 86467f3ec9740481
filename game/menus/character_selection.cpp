/*
 * Runs the fighter panel around current_character, which selects a display in guns, a button tint
 * and a model on the separate stage. Opening the panel loads the number from game_data; clicks and
 * paging change it in this object alone, and set_game_data_values stores it on a purchase or on
 * continuing. The handlers differ in how much they refresh: some move only the display, others the
 * tint and model too. Check which of the three a handler updates before reusing it.
 */
#include "game/menus/character_selection.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/ui/image.h"
#include "game/ads/BannerManager.h"
#include "game/level/scene_switches.h"
#include "game/level/show_values.h"
#include "game/menus/characer_selection_env.h"
#include "game/menus/price_label.h"
#include "game/model/game_data.h"
#include "game/model/interface_sounds.h"

namespace game {

void character_selection::onEnable() {
    hideAllDisplays();
    show_total_coins();
    // Sets current_character from the stored number, so it has to come before showModel, which
    // reads it.
    Enable_EveryThing(game_data::Instance().get_ist_character_no());
    // The fighter stands on the stage whenever the panel is open, not only after a pick.
    showModel(current_character);
}

// The models stand on a stage found by tag, not in this panel's lists, so they are switched off
// here explicitly.
void character_selection::onDisable() {
    hideAllDisplays();
    hideModels();
}

// Numbers outside the list are ignored, so a bad stored value shows no display.
void character_selection::showDisplay(int number, bool on) {
    if (number >= 0 && number < static_cast<int>(guns.size()))
        setActive(guns[static_cast<size_t>(number)], on);
}

void character_selection::hideAllDisplays() {
    for (auto& display : guns)
        setActive(display, false);
}

// Recolours every button on each call, so no earlier selection has to be remembered. A number that
// matches no button leaves them all in the unSelected colour.
void character_selection::tintButtons(int selected) {
    for (size_t i = 0; i < Charcters_btns.size(); ++i)
        if (Charcters_btns[i])
            if (auto* image = Charcters_btns[i]->getComponent<qv::Image>())
                image->color = static_cast<int>(i) == selected ? Selected : unSelected;
}

// Looks the stage up on each call and does nothing in a scene without one.
void character_selection::showModel(int number) {
    if (auto* env = characer_selection_env::find(runtime())) env->make_charater_on(number);
}

void character_selection::hideModels() {
    if (auto* env = characer_selection_env::find(runtime())) env->make_allcharater_off();
}

// Any overshoot lands on the opposite end rather than being carried over: with 3 fighters, 4 and 5
// both give 1, and 0 gives 3.
int character_selection::wrapped(int number) const {
    if (number > total_characters) return 1;
    if (number < 1) return total_characters;
    return number;
}

// Does not touch the model on the stage; onEnable calls showModel separately afterwards.
void character_selection::Enable_EveryThing(int character_number) {
    current_character = character_number;
    hideAllDisplays();
    showDisplay(current_character, true);
    tintButtons(current_character);
}

// Despite the name, only the stage models go off; the displays, tints and current_character stay
// as they are.
void character_selection::Disable_EveryThing() {
    hideModels();
}

// Weapon_selection calls this from back_pressed, to bring back the model of the fighter last shown
// here.
void character_selection::make_character_enable() {
    showModel(current_character);
}

void character_selection::make_character_disable() {
    hideModels();
}

// The full pick: display, model and tint all follow i. The old display is hidden first, while
// current_character still names it, and picking the same fighter again therefore leaves it on.
// Nothing is stored yet.
void character_selection::character_btn_click(int i) {
    showDisplay(current_character, false);
    showDisplay(i, true);
    showModel(i);
    tintButtons(i);
    current_character = i;
    playClick();
}

// Clears the whole list first, so a display left on under a number other than current_character
// goes off too.
void character_selection::Character_Btn_Clicked(int no) {
    hideAllDisplays();
    character_btn_click(no);
}

// Moves only the display and current_character; the model and the tints are left to the caller.
void character_selection::stepTo(int number) {
    hideAllDisplays();
    current_character = wrapped(number);
    showDisplay(current_character, true);
}

void character_selection::next_character_btn_click() {
    stepTo(current_character + 1);
    playClick();
}

void character_selection::Next_CharacterBtn_Clicked() {
    next_character_btn_click();
}

// The argument is ignored: the step is taken from current_character.
void character_selection::charcter_btn_pressed(int) {
    next_character_btn_click();
}

void character_selection::prev_character_btn_click() {
    stepTo(current_character - 1);
    showModel(current_character);
    playClick();
}

void character_selection::Prev_CharacterBtn_Clicked() {
    showDisplay(current_character, false);
    current_character = wrapped(current_character - 1);
    showDisplay(current_character, true);
    playClick();
}

// Wraps before clicking, because character_btn_click takes its number as given. From fighter 3 of
// 3, a step of 1 picks fighter 1.
void character_selection::pick_neighbour_character(int step) {
    character_btn_click(wrapped(current_character + step));
}

// Goes back to the stored fighter, dropping one that was only browsed. The tints and the model are
// not changed here.
void character_selection::activate_character() {
    hideAllDisplays();
    const int stored = game_data::Instance().get_ist_character_no();
    showDisplay(stored, true);
    current_character = stored;
}

// The price comes from the label passed in, and a balance equal to it is enough: 1500 coins less a
// price of 1000 leaves 500. Without a price on the label nothing is bought and only the click
// sounds.
void character_selection::buy_character(qv::Text* coins_req) {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    const int balance = prefs.getInt("total_coins");
    const std::optional<int> price = priceOn(coins_req);
    if (price && balance >= *price) {
        {
            // The fighter, the choice and the payment are one purchase.
            qv::Prefs::Batch purchase(prefs);
            prefs.setInt("characters_unlocked_" + std::to_string(current_character), 1);
            // Has to happen before activate_character, which reads the stored number back;
            // otherwise the panel would return to the fighter chosen earlier.
            set_game_data_values();
            prefs.setInt("total_coins", balance - *price);
        }
        activate_character();
        Enable_EveryThing(current_character);
        show_total_coins();
    } else if (price && not_enough_coinobj) {
        // The displays are hidden only when there is a notice to put in their place.
        hideAllDisplays();
        not_enough_coinobj->setActive(true);
    }
    playClick();
}

// The choice is kept in two places, game_data and the Character_Selected preference, and both must
// be written together. This panel itself reads only game_data.
void character_selection::set_game_data_values() {
    game_data::Instance().set_ist_character_no(current_character);
    qv::Prefs::of(runtime()).setInt("Character_Selected", current_character);
}

void character_selection::show_total_coins() {
    show_values::show_all(runtime());
}

// Shared by both next buttons, which differ only in showing the banner. The choice is stored
// before this panel closes and the level panel opens, so that panel finds the new fighter in
// place.
void character_selection::continueToLevels(bool withBanner) {
    for (size_t i = 1; i < guns.size(); ++i)
        setActive(guns[i], false);
    set_game_data_values();
    gameObject()->setActive(false);
    if (withBanner) BannerManager::instance().Show_Banner();
    hideModels();
    setActive(LevelSelectionPanel, true);
    playClick();
}

void character_selection::next_pressed(qv::GameObject*) {
    continueToLevels(true);
}

void character_selection::next_pressed_G3(qv::GameObject*) {
    continueToLevels(false);
}

// Leaves without storing, so a fighter that was only browsed is forgotten when the panel next
// opens.
void character_selection::back_pressed() {
    BannerManager::instance().Hide_Banner();
    gameObject()->setActive(false);
    hideModels();
    playClick();
}

void character_selection::describe(qv::TypeBuilder<character_selection>& t) {
    t.base<qv::Behaviour>();
    t.field("guns", &character_selection::guns)
        .field("Charcters_btns", &character_selection::Charcters_btns)
        .field("Selected", &character_selection::Selected)
        .field("unSelected", &character_selection::unSelected)
        .field("total_characters", &character_selection::total_characters)
        .field("current_character", &character_selection::current_character)
        .field("not_enough_coinobj", &character_selection::not_enough_coinobj)
        .field("LevelSelectionPanel", &character_selection::LevelSelectionPanel)
        .method("Character_Btn_Clicked", &character_selection::Character_Btn_Clicked)
        .method("character_btn_click", &character_selection::character_btn_click)
        .method("next_character_btn_click", &character_selection::next_character_btn_click)
        .method("Next_CharacterBtn_Clicked", &character_selection::Next_CharacterBtn_Clicked)
        .method("charcter_btn_pressed", &character_selection::charcter_btn_pressed)
        .method("prev_character_btn_click", &character_selection::prev_character_btn_click)
        .method("Prev_CharacterBtn_Clicked", &character_selection::Prev_CharacterBtn_Clicked)
        .method("pick_neighbour_character", &character_selection::pick_neighbour_character)
        .method("buy_character", &character_selection::buy_character)
        .method("next_pressed", &character_selection::next_pressed)
        .method("next_pressed_G3", &character_selection::next_pressed_G3)
        .method("back_pressed", &character_selection::back_pressed)
        .method("Enable_EveryThing", &character_selection::Enable_EveryThing)
        .method("Disable_EveryThing", &character_selection::Disable_EveryThing)
        .method("activate_character", &character_selection::activate_character)
        .method("set_game_data_values", &character_selection::set_game_data_values)
        .method("show_total_coins", &character_selection::show_total_coins)
        .method("make_character_enable", &character_selection::make_character_enable)
        .method("make_character_disable", &character_selection::make_character_disable);
}

}  // namespace game
