#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class IngameGui;

// The level timer: counts played time into the HUD, standing still while time is frozen
// and once the level has ended.
class time_controller : public qv::Behaviour {
  public:
    float init_time = 0;
    qv::Ref<IngameGui> gui_script;

    void start() override;
    void update() override;

    static void describe(qv::TypeBuilder<time_controller>& t);
};

}  // namespace game
