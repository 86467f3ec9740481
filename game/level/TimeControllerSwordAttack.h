#pragma once
#include "engine/core/reflection.h"
#include "game/level/countdown_label.h"

namespace game {

// The Sword move's countdown label: 12 s from each "Start_Work".
class TimeControllerSwordAttack : public countdown_label {
  public:
    TimeControllerSwordAttack() { total_time = 12; }

    static void describe(qv::TypeBuilder<TimeControllerSwordAttack>& t) {
        t.base<countdown_label>();
    }

  protected:
    float restartSeconds() const override { return 12; }
};

}  // namespace game
