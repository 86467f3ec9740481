#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace game {

// A gun's clip-size level as a row of blips (element 0 unused) with the next level's price.
class clip_size_controller : public qv::Behaviour {
  public:
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    std::string weapon_name;
    std::vector<qv::Ref<qv::GameObject>> blips;
    qv::Ref<qv::GameObject> upgrade_btn;
    qv::Ref<qv::Text> upgrade_price_text;
    std::vector<int> upgrade_prices;

    void awake() override;
    void onEnable() override;

    static void describe(qv::TypeBuilder<clip_size_controller>& t);

  private:
    std::string key() const { return "weapon_" + weapon_name + "_clipsize"; }
};

}  // namespace game
