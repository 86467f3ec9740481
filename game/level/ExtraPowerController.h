#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The big-punch button's power: once the punch is thrown the button is locked for
// `TimeToWait` seconds while its fill rises and its label counts the seconds, and the
// fighter's hand, blown up for the punch, shrinks back half a second later.
class ExtraPowerController : public qv::Behaviour {
  public:
    qv::Ref<qv::Image> FillImage;
    bool StartCouinting = false;
    float TimeT = 0;
    float TimeToWait = 10;
    qv::Ref<qv::Text> _TextSec;
    qv::Ref<qv::GameObject> JoyStickPanel;
    qv::Ref<qv::GameObject> Player;
    qv::Ref<qv::GameObject> ThunderParticalObj;
    qv::Ref<qv::GameObject> InGamePanel;

    void start() override;
    void update() override;

    // The big punch has been thrown.
    void StartPower();

    static constexpr const char* kReadyLabel = "Throw";

    static void describe(qv::TypeBuilder<ExtraPowerController>& t);

  private:
    qv::Routine restoreHand();
    void giveJoystickBack();
    void setButtonUsable(bool usable);
    void showLabel(const std::string& text);
    void showReadyLabel();
    bool joystickHidden_ = false;
};

}  // namespace game
