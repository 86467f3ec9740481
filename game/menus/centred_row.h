#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Keeps the shown buttons of a row side by side round the row's middle, so hiding one (MORE
// GAMES before the release date) leaves no gap and the rest stay centred. The buttons are
// anchored at the row's middle; their heights and rows are left alone.
class centred_row : public qv::Behaviour {
  public:
    float spacing = 20;  // between neighbours, in the canvas's units

    void lateUpdate() override;

    static void describe(qv::TypeBuilder<centred_row>& t);
};

}  // namespace game
