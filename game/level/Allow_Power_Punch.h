#pragma once
#include "engine/core/reflection.h"
#include "game/level/power_button_gate.h"

namespace game {

// Gates the power punch: withheld near the edge of the area the camera is locked to and near
// the level's start barrier.
class Allow_Power_Punch : public power_button_gate {
  public:
    static void describe(qv::TypeBuilder<Allow_Power_Punch>& t) { t.base<power_button_gate>(); }

  protected:
    bool allowed() override { return clearOfTheBarriers(); }
};

}  // namespace game
