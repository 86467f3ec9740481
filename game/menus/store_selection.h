#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The item store: packs of medic kits, power strikes and butt kicks in three tabs. Inside a
// level (a "Player" exists) it holds the game still while open.
class store_selection : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> medic_panels;
    std::vector<qv::Ref<qv::GameObject>> power_panels;
    std::vector<qv::Ref<qv::GameObject>> Butt_Kick_Panels;
    // Tabs 1..3 (element 0 unused).
    std::vector<qv::Ref<qv::GameObject>> Panels;
    qv::SpriteRef Selected_Sprite;
    qv::SpriteRef Normal_Sprite;
    int previous_num = -1;
    qv::Ref<qv::GameObject> nec_panel;
    bool is_game_play = false;
    int total_coins = 0;
    int total_medi_pack = 0;
    int total_power_pack = 0;
    int total_Butt_Kicks = 0;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void buy_medic_pack(qv::GameObject* obj_clicked);
    void buy_power_pack(qv::GameObject* obj_clicked);
    void buy_Butt_Kick(qv::GameObject* obj_clicked);
    void button_item_clicked(int no);
    void open_medic(int no);
    void open_power(int no);
    void back_pressed();
    void get_count_of_items();

    static void describe(qv::TypeBuilder<store_selection>& t);

  private:
    void buy(qv::GameObject* button, const char* key, int owned);
    void setTabSprite(int tab, const qv::SpriteRef& sprite);
    void showOffers(const std::vector<qv::Ref<qv::GameObject>>& offers, bool on);
};

}  // namespace game
