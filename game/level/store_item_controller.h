#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class IngameGui;

// The level's item counts (power strikes, medic kits, butt kicks): spends them and pushes
// them to the HUD.
class store_item_controller : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> player;
    qv::Ref<IngameGui> gui_script;
    int power_count = 0;
    int medic_pack_count = 0;
    int butt_Kicks = 0;

    void awake() override;
    void start() override;

    void calculate_variable_values();
    void set_gui_values();
    void consume_power_strike();
    void use_medic_kit();
    void use_Butt_Kick();

    static void describe(qv::TypeBuilder<store_item_controller>& t);

  private:
    // Spends one of `count` (stored under `key`) while a player is in the level.
    void useOne(int& count, const char* key);
};

}  // namespace game
