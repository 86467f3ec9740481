#pragma once
#include "engine/core/reflection.h"
#include "game/level/countdown_label.h"

namespace game {

// The Hurricane move's countdown label: 7 s from each "Start_Work".
class time_controller_for_freez : public countdown_label {
  public:
    time_controller_for_freez() { total_time = 10; }

    static void describe(qv::TypeBuilder<time_controller_for_freez>& t) {
        t.base<countdown_label>();
    }

  protected:
    float restartSeconds() const override { return 7; }
};

}  // namespace game
