/*
 * Keeps working copies of three stored item counts, spends from them, writes each spend back to
 * the preferences and passes all three counts to the HUD. The copies are not refreshed before a
 * spend, so code that changes a stored count elsewhere must call calculate_variable_values first:
 * with 5 stored but a copy still at 2, the next spend would store 1.
 */
#include "game/level/store_item_controller.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/level/IngameGui.h"

namespace game {

// Seeding happens in awake so that the counts are in place before start reads them.
void store_item_controller::awake() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    prefs.seedInt("Intant_Power_Kill", 2);
    prefs.seedInt("Player_Medic", 2);
    prefs.seedInt("Butt_Kicks", 2);
}

void store_item_controller::start() {
    calculate_variable_values();
    if (qv::GameObject* hud = runtime().findWithTag("ingamegui"))
        gui_script = qv::Ref<IngameGui>(hud->getComponent<IngameGui>());
    // The read at the top of start() can run before gui_script is set and then skips the HUD, so
    // the counts are pushed here once it is found.
    set_gui_values();
    player = qv::Ref<qv::GameObject>(runtime().findWithTag("Player"));
}

void store_item_controller::calculate_variable_values() {
    const qv::Prefs& prefs = qv::Prefs::of(runtime());
    power_count = prefs.getInt("Intant_Power_Kill");
    medic_pack_count = prefs.getInt("Player_Medic");
    butt_Kicks = prefs.getInt("Butt_Kicks");
    if (gui_script) set_gui_values();
}

void store_item_controller::set_gui_values() {
    if (IngameGui* hud = gui_script.get())
        hud->set_items_gui_values(power_count, medic_pack_count, butt_Kicks);
}

// Unlike the other two items this needs no player. At zero nothing is stored, but the HUD is still
// refreshed.
void store_item_controller::consume_power_strike() {
    if (power_count > 0) {
        --power_count;
        qv::Prefs::of(runtime()).setInt("Intant_Power_Kill", power_count);
    }
    set_gui_values();
}

// The count and key must belong to the same item, because the lowered count is stored under that
// key: 2 medic kits become 1 in both places. Without a player or stock, nothing changes.
void store_item_controller::useOne(int& count, const char* key) {
    // Level 1's fighter comes at the end of its cut-scene, after this component started.
    if (!player) player = qv::Ref<qv::GameObject>(runtime().findWithTag("Player"));
    if (!player || count <= 0) return;
    --count;
    qv::Prefs::of(runtime()).setInt(key, count);
    set_gui_values();
}

void store_item_controller::use_medic_kit() {
    useOne(medic_pack_count, "Player_Medic");
}

void store_item_controller::use_Butt_Kick() {
    useOne(butt_Kicks, "Butt_Kicks");
}

void store_item_controller::describe(qv::TypeBuilder<store_item_controller>& t) {
    t.base<qv::Behaviour>();
    t.field("player", &store_item_controller::player)
        .field("gui_script", &store_item_controller::gui_script)
        .field("power_count", &store_item_controller::power_count)
        .field("medic_pack_count", &store_item_controller::medic_pack_count)
        .field("butt_Kicks", &store_item_controller::butt_Kicks)
        .method("calculate_variable_values", &store_item_controller::calculate_variable_values)
        .method("set_gui_values", &store_item_controller::set_gui_values)
        .method("consume_power_strike", &store_item_controller::consume_power_strike)
        .method("use_medic_kit", &store_item_controller::use_medic_kit)
        .method("use_Butt_Kick", &store_item_controller::use_Butt_Kick);
}

}  // namespace game
