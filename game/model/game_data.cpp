/*
 * Keeps the character, weapon and unlocked-level numbers in the preferences store, not in the
 * component, so each getter and setter goes straight to the store. Only level_no lives in memory.
 */
#include "game/model/game_data.h"

#include "engine/services/prefs.h"

namespace game {

namespace {

int seededRead(qv::Runtime& rt, const char* key) {
    qv::Prefs& prefs = qv::Prefs::of(rt);
    // Seeding writes 1 only if the key is absent. On an empty store the first read therefore
    // stores and returns 1; after a setter has written 3, reads return 3.
    prefs.seedInt(key, 1);
    return prefs.getInt(key);
}

}  // namespace

int game_data::get_ist_character_no() {
    return seededRead(runtime(), "character_sel_1");
}

void game_data::set_ist_character_no(int character_number) {
    qv::Prefs::of(runtime()).setInt("character_sel_1", character_number);
}

int game_data::get_ist_weapon_no() {
    return seededRead(runtime(), "weapon_sel_1");
}

void game_data::set_ist_weapon_no(int weapon_number) {
    qv::Prefs::of(runtime()).setInt("weapon_sel_1", weapon_number);
}

int game_data::get_level_no() {
    return seededRead(runtime(), "levels_unlocked");
}

void game_data::set_level_no(int levels_unlocked) {
    qv::Prefs::of(runtime()).setInt("levels_unlocked", levels_unlocked);
}

void game_data::describe(qv::TypeBuilder<game_data>& t) {
    t.base<qv::Behaviour>();
    t.field("level_no", &game_data::level_no);
}

}  // namespace game
