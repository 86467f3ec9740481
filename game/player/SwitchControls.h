#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// Behind the switch button: swaps the fighting button set for the baseball-bat set.
class SwitchControls : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> Fight_Controls;
    qv::Ref<qv::GameObject> BaseBallBat_Controls;
    int ControlIn_Use = 1;  // 1: fighting set shown, 2: bat set shown

    void Switch_Controls_BTN();
    // Shows the set in use and hides the other, after something switched both on.
    void ShowSetInUse();

    static void describe(qv::TypeBuilder<SwitchControls>& t);
};

}  // namespace game
