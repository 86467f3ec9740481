#pragma once
#include "engine/core/reflection.h"
#include "game/model/Singleton.h"

namespace game {

// The resident record of the run: the level picked on the menu (not stored; every launch
// starts at 1) and the stored character, weapon and unlocked-level numbers.
class game_data : public Singleton<game_data> {
  public:
    static constexpr const char* kTypeName = "game_data";
    static game_data& Instance() { return mInstance(); }

    int level_no = 1;

    int get_ist_character_no();
    void set_ist_character_no(int character_number);
    int get_ist_weapon_no();
    void set_ist_weapon_no(int weapon_number);
    // The number of unlocked levels ("levels_unlocked"), not level_no.
    int get_level_no();
    void set_level_no(int levels_unlocked);

    static void describe(qv::TypeBuilder<game_data>& t);
};

}  // namespace game
