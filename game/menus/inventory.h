#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// One upgrade bar: the level of one attribute of one weapon, stored as
// "weapon_<n>_<attribute>", bought a level at a time up to `final_value`; five levels fill it.
class inventory : public qv::Behaviour {
  public:
    int weapon_number = 1;
    std::string inventory_name;
    std::string weapon_name;
    int initial_value = 1;
    int final_value = 3;
    // Entry l is the price of reaching level l.
    std::vector<int> upgrade_prices;
    qv::Ref<qv::Text> upgrade_price_text;
    qv::Ref<qv::GameObject> upgrade_btn;
    qv::Ref<qv::Image> bar_image;
    qv::Ref<qv::GameObject> not_enough_coinobj;
    int next_invent_no = 0;

    void awake() override;
    void onEnable() override;

    void fill_bar();
    void upgrade_pressed();

    static void describe(qv::TypeBuilder<inventory>& t);
};

}  // namespace game
