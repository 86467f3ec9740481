#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace game {

// The weapon panel: one weapon at a time, paging, buying with coins; the weapon shown on
// opening is the stored one and is stored again. Element 0 of the per-weapon lists is unused.
class Weapon_selection : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> guns;
    std::vector<qv::Ref<qv::GameObject>> name_btns;
    qv::SpriteRef name_red_image;
    qv::SpriteRef name_black_image;
    int total_weapons = 6;
    int current_weapon = 1;
    qv::Ref<qv::GameObject> not_enough_coinobj;
    qv::Ref<qv::GameObject> character_selection_panel;

    void onEnable() override;

    void weapon_btn_click(int i);
    void next_weapon_btn_click();
    void prev_weapon_btn_click();
    void buy_weapon(qv::Text* coins_req);
    void next_pressed(qv::GameObject* obj);
    void back_pressed();
    void activate_weapon();
    void set_game_data_values();
    void show_total_coins();

    static void describe(qv::TypeBuilder<Weapon_selection>& t);

  private:
    void showDisplay(int number, bool on);
    void hideDisplaysFromOne();
    void markName(int selected);
    void stepTo(int number);
};

}  // namespace game
