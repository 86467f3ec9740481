#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The not-enough-coins notice: its OK puts back what the notice covered.
class nec_selection : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> main_menu_panel;
    qv::Ref<qv::GameObject> adv_panel;
    qv::Ref<qv::GameObject> Character_Selection_Panel;

    void ok_pressed();
    void show_val();

    static void describe(qv::TypeBuilder<nec_selection>& t);
};

}  // namespace game
