#include "game/level/ExtraPowerController.h"

#include <string>

#include "engine/core/runtime.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/model/UnitState.h"
#include "game/player/PlayerCombat.h"
#include "game/player/UIButton.h"

namespace game {

void ExtraPowerController::start() {
    Player = qv::Ref<qv::GameObject>(runtime().findWithTag("Player"));
    showReadyLabel();
}

void ExtraPowerController::StartPower() {
    if (FillImage) FillImage->setFillAmount(0);
    StartCouinting = true;
    if (JoyStickPanel) {
        JoyStickPanel->setActive(false);
        joystickHidden_ = true;
    }
    setButtonUsable(false);
    startCoroutine(restoreHand());
}

qv::Routine ExtraPowerController::restoreHand() {
    co_await qv::waitSeconds(0.5f);
    // The fighter may have been spawned after this button started.
    if (!Player) Player = qv::Ref<qv::GameObject>(runtime().findWithTag("Player"));
    if (qv::GameObject* player = Player.get())
        if (auto* combat = player->getComponent<PlayerCombat>())
            if (qv::Transform* hand = combat->weaponBone.get())
                hand->setLocalScale(qv::Vec3::one());
}

void ExtraPowerController::update() {
    if (joystickHidden_) giveJoystickBack();
    if (!StartCouinting) return;
    TimeT += runtime().time().deltaTime;
    showLabel(std::to_string(static_cast<int>(TimeT)));
    // The fill is full after 10 s whatever the wait: the wait was meant to be 10 s.
    if (FillImage) FillImage->setFillAmount(TimeT * 10 / 100);
    if (TimeT < TimeToWait) return;
    showReadyLabel();
    StartCouinting = false;
    if (FillImage) FillImage->setFillAmount(1);
    TimeT = 0;
    setButtonUsable(true);
}

// The punch's last animation event brings the joystick back; a punch cut short by a blow
// never reaches it, and the fighter would be left unable to walk.
void ExtraPowerController::giveJoystickBack() {
    if (!Player) Player = qv::Ref<qv::GameObject>(runtime().findWithTag("Player"));
    const qv::GameObject* player = Player.get();
    const UnitState* state = player ? player->getComponent<UnitState>() : nullptr;
    if (state && state->currentState == UNITSTATE::BigPunch) return;
    joystickHidden_ = false;
    if (JoyStickPanel) JoyStickPanel->setActive(true);
}

void ExtraPowerController::setButtonUsable(bool usable) {
    if (auto* button = getComponent<UIButton>()) button->setEnabled(usable);
}

void ExtraPowerController::showLabel(const std::string& text) {
    if (_TextSec) _TextSec->text = text;
}

// The ready label is a text of the interface, in the chosen language like the others.
void ExtraPowerController::showReadyLabel() {
    Language_Changer_Manager* words = Language_Changer_Manager::instance.get().get();
    showLabel(words ? words->GetText(kReadyLabel) : kReadyLabel);
}

void ExtraPowerController::describe(qv::TypeBuilder<ExtraPowerController>& t) {
    t.base<qv::Behaviour>();
    t.field("FillImage", &ExtraPowerController::FillImage)
        .field("StartCouinting", &ExtraPowerController::StartCouinting)
        .field("TimeT", &ExtraPowerController::TimeT)
        .field("TimeToWait", &ExtraPowerController::TimeToWait)
        .field("_TextSec", &ExtraPowerController::_TextSec)
        .field("JoyStickPanel", &ExtraPowerController::JoyStickPanel)
        .field("Player", &ExtraPowerController::Player)
        .field("ThunderParticalObj", &ExtraPowerController::ThunderParticalObj)
        .field("InGamePanel", &ExtraPowerController::InGamePanel);
    t.method("StartPower", &ExtraPowerController::StartPower);
}

}  // namespace game
