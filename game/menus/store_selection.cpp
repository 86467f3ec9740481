/*
 * Sells item packs for coins, with the preferences as the lasting record and the total_ fields as
 * a working copy. get_count_of_items loads that copy, the buy methods check and spend against it
 * through buy, and each purchase reloads it. The open tab is tracked by previous_num, which
 * onEnable sets to 1 and button_item_clicked moves. In a level, opening stops time and onDisable
 * starts it again.
 */
#include "game/menus/store_selection.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/ui/image.h"
#include "game/level/scene_switches.h"
#include "game/level/show_values.h"
#include "game/level/store_item_controller.h"
#include "game/menus/purchase_meta.h"
#include "game/model/interface_sounds.h"

namespace game {

// No other method sets is_game_play, so an onEnable that ran before this could not know it was in
// a level; the time scale is set here again for that first opening.
void store_selection::start() {
    is_game_play = runtime().findWithTag("Player") != nullptr;
    get_count_of_items();
    if (is_game_play) runtime().setTimeScale(0);
}

void store_selection::onEnable() {
    if (is_game_play) runtime().setTimeScale(0);
    get_count_of_items();
    // The store opens on its first tab. A tab chosen on an earlier visit gives up its chosen
    // look and its packs, or the store would open on the medic tab showing another's packs.
    if (previous_num > 1) {
        setTabSprite(previous_num, Normal_Sprite);
        showOffers(power_panels, false);
        showOffers(Butt_Kick_Panels, false);
        showOffers(medic_panels, true);
    }
    // The field starts at -1, which makes button_item_clicked leave the tab looks alone; from here
    // on it can swap them.
    previous_num = 1;
    setTabSprite(1, Selected_Sprite);
}

// Reached through back_pressed too, since that deactivates the object; without this the level
// would stay frozen.
void store_selection::onDisable() {
    runtime().setTimeScale(1);
}

// Must run after any change to the stored counts while the store is open, because buy works from
// the copied totals and would write a stale sum back.
void store_selection::get_count_of_items() {
    qv::Runtime& rt = runtime();
    const qv::Prefs& prefs = qv::Prefs::of(rt);
    total_coins = prefs.getInt("total_coins");
    total_medi_pack = prefs.getInt("Player_Medic");
    total_power_pack = prefs.getInt("Intant_Power_Kill");
    total_Butt_Kicks = prefs.getInt("Butt_Kicks");
    show_values::show_all(rt);
    if (is_game_play)
        if (auto* items = rt.findObjectOfType<store_item_controller>())
            items->calculate_variable_values();
}

// With 100 coins, 2 owned and a tag of price 30 for 3 items, it stores 70 coins and 5 items. A
// price equal to the coins still sells, leaving 0; a higher one only opens nec_panel. A null
// button or one without purchase_meta buys nothing but still clicks.
void store_selection::buy(qv::GameObject* button, const char* key, int owned) {
    const purchase_meta* tag = button ? button->getComponent<purchase_meta>() : nullptr;
    if (tag) {
        if (total_coins < tag->price) {
            setActive(nec_panel, true);
        } else {
            qv::Prefs& prefs = qv::Prefs::of(runtime());
            {
                // The inner braces end the batch before get_count_of_items reads the new values
                // back.
                qv::Prefs::Batch purchase(prefs);
                prefs.setInt("total_coins", total_coins - tag->price);
                prefs.setInt(key, owned + tag->number_of_items);
            }
            get_count_of_items();
        }
    }
    playClick();
}

void store_selection::buy_medic_pack(qv::GameObject* obj_clicked) {
    buy(obj_clicked, "Player_Medic", total_medi_pack);
}

void store_selection::buy_power_pack(qv::GameObject* obj_clicked) {
    buy(obj_clicked, "Intant_Power_Kill", total_power_pack);
}

void store_selection::buy_Butt_Kick(qv::GameObject* obj_clicked) {
    buy(obj_clicked, "Butt_Kicks", total_Butt_Kicks);
}

void store_selection::setTabSprite(int tab, const qv::SpriteRef& sprite) {
    if (tab < 0 || tab >= static_cast<int>(Panels.size()) || !Panels[static_cast<size_t>(tab)])
        return;
    if (auto* image = Panels[static_cast<size_t>(tab)]->getComponent<qv::Image>())
        image->sprite = sprite;
}

void store_selection::showOffers(const std::vector<qv::Ref<qv::GameObject>>& offers, bool on) {
    for (auto& offer : offers)
        setActive(offer, on);
}

void store_selection::button_item_clicked(int no) {
    if (previous_num >= 0) {
        // The old tab is reset before the new one is marked, so pressing the current tab again
        // leaves it selected.
        setTabSprite(previous_num, Normal_Sprite);
        previous_num = no;
        setTabSprite(no, Selected_Sprite);
    }
    showOffers(medic_panels, false);
    showOffers(power_panels, false);
    showOffers(Butt_Kick_Panels, false);
    // A number other than 1 to 3 leaves all three lists hidden.
    if (no == 1) showOffers(medic_panels, true);
    if (no == 2) showOffers(power_panels, true);
    if (no == 3) showOffers(Butt_Kick_Panels, true);
    playClick();
}

// Shows a single medic pack by its index from 0, unlike the tabs, which count from 1; an index out
// of range leaves both lists hidden.
void store_selection::open_medic(int no) {
    playClick();
    showOffers(power_panels, false);
    showOffers(medic_panels, false);
    if (no >= 0 && no < static_cast<int>(medic_panels.size()))
        setActive(medic_panels[static_cast<size_t>(no)], true);
}

void store_selection::open_power(int no) {
    playClick();
    showOffers(power_panels, false);
    showOffers(medic_panels, false);
    if (no >= 0 && no < static_cast<int>(power_panels.size()))
        setActive(power_panels[static_cast<size_t>(no)], true);
}

void store_selection::back_pressed() {
    gameObject()->setActive(false);
    playClick();
}

void store_selection::describe(qv::TypeBuilder<store_selection>& t) {
    t.base<qv::Behaviour>();
    t.field("medic_panels", &store_selection::medic_panels)
        .field("power_panels", &store_selection::power_panels)
        .field("Butt_Kick_Panels", &store_selection::Butt_Kick_Panels)
        .field("Panels", &store_selection::Panels)
        .field("Selected_Sprite", &store_selection::Selected_Sprite)
        .field("Normal_Sprite", &store_selection::Normal_Sprite)
        .field("previous_num", &store_selection::previous_num)
        .field("nec_panel", &store_selection::nec_panel)
        .field("is_game_play", &store_selection::is_game_play)
        .field("total_coins", &store_selection::total_coins)
        .field("total_medi_pack", &store_selection::total_medi_pack)
        .field("total_power_pack", &store_selection::total_power_pack)
        .field("total_Butt_Kicks", &store_selection::total_Butt_Kicks)
        .method("buy_medic_pack", &store_selection::buy_medic_pack)
        .method("buy_power_pack", &store_selection::buy_power_pack)
        .method("buy_Butt_Kick", &store_selection::buy_Butt_Kick)
        .method("button_item_clicked", &store_selection::button_item_clicked)
        .method("open_medic", &store_selection::open_medic)
        .method("open_power", &store_selection::open_power)
        .method("back_pressed", &store_selection::back_pressed)
        .method("get_count_of_items", &store_selection::get_count_of_items);
}

}  // namespace game
