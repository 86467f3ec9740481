/*
 * Small steps for running enemy waves: reacting to a death, filling the progress bar and handing a
 * wave's barrier to the camera. A missing joystick, HUD, bar or rig is skipped, and a kill is
 * counted even without them.
 */
#include "game/level/wave_bookkeeping.h"

#include "engine/ui/image.h"
#include "game/level/CameraFollow.h"
#include "game/level/EnemyWave.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/player/UIJoystick.h"

namespace game {

void noteEnemyDeath(const qv::Ref<qv::GameObject>& joystick, IngameGui* hud) {
    if (joystick)
        if (auto* stick = joystick->getComponent<UIJoystick>()) {
            stick->returnToStartPos = true;
            stick->Stop_JoyStick_During_Grab = false;
        }
    if (hud) hud->Make_Ui_Buttons_True();
    GameManager::total_enemies_killed = GameManager::total_enemies_killed + 1;
}

void showLevelProgress(const qv::Ref<qv::GameObject>& bar, int total, int left) {
    // Without enemies there is no share to divide out, so the bar keeps its fill. With total 20
    // and left 5 it shows 15 / 20 = 0.75.
    if (!bar || total <= 0) return;
    if (auto* image = bar->getComponent<qv::Image>())
        image->setFillAmount(static_cast<float>(total - left) / static_cast<float>(total));
}

void showAreaToCamera(qv::GameObject* rig, const EnemyWave& wave) {
    if (auto* follow = rig ? rig->getComponent<CameraFollow>() : nullptr)
        follow->CurrentAreaCollider = wave.AreaCollider;
}

}  // namespace game
