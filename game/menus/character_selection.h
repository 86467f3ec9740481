#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/color.h"
#include "engine/ui/text.h"

namespace game {

// The fighter panel: one fighter at a time as a panel display and a 3D model, paging, buying
// with coins and continuing to level selection. Element 0 of the per-fighter lists is unused.
class character_selection : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> guns;
    std::vector<qv::Ref<qv::GameObject>> Charcters_btns;
    qv::Color Selected = qv::Color::white();
    qv::Color unSelected{0.5f, 0.5f, 0.5f, 1};
    int total_characters = 3;
    int current_character = 1;
    qv::Ref<qv::GameObject> not_enough_coinobj;
    qv::Ref<qv::GameObject> LevelSelectionPanel;

    void onEnable() override;
    void onDisable() override;

    void Character_Btn_Clicked(int no);
    void character_btn_click(int i);
    void next_character_btn_click();
    void Next_CharacterBtn_Clicked();
    void charcter_btn_pressed(int Current);
    void prev_character_btn_click();
    void Prev_CharacterBtn_Clicked();
    // The picker's arrows: the fighter `step` places on (wrapping round), picked as its own
    // button picks it, so the name, the model on the stage and the highlight all follow.
    void pick_neighbour_character(int step);
    void buy_character(qv::Text* coins_req);
    void next_pressed(qv::GameObject* unused);
    void next_pressed_G3(qv::GameObject* unused);
    void back_pressed();
    void Enable_EveryThing(int character_number);
    void Disable_EveryThing();
    void activate_character();
    void set_game_data_values();
    void show_total_coins();
    // Messages from the other panels.
    void make_character_enable();
    void make_character_disable();

    static void describe(qv::TypeBuilder<character_selection>& t);

  private:
    void showDisplay(int number, bool on);
    void hideAllDisplays();
    void tintButtons(int selected);
    void showModel(int number);
    void hideModels();
    void stepTo(int number);
    int wrapped(int number) const;
    void continueToLevels(bool withBanner);
};

}  // namespace game
