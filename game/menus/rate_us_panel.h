#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// The rating prompt's buttons.
class rate_us_panel : public qv::Behaviour {
  public:
    // Opens the game's store page and records it; the banner goes.
    void rate_us_pressed();
    // The same in a level, closing the prompt.
    void rate_us_ingame_pressed();
    void close_ingame_pressed();
    // On the main menu the prompt comes with the exit: closing it quits.
    void close_main_menu_pressed();
    void Show_Banner();
    void Hide_Banner();

    static void describe(qv::TypeBuilder<rate_us_panel>& t);
};

}  // namespace game
