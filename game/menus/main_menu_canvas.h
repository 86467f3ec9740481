#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// A small switcher of the menu's title, level-selection, character and settings panels.
class main_menu_canvas : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> main_menu_panel;
    qv::Ref<qv::GameObject> level_selection_panel;
    qv::Ref<qv::GameObject> character_selection_panel;
    qv::Ref<qv::GameObject> settings_panel;

    // From the title to level selection.
    void continue_main_menu_title_pressed();

    static void describe(qv::TypeBuilder<main_menu_canvas>& t);
};

}  // namespace game
