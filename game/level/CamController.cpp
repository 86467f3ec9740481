/*
 * Writes the runtime's shared time scale on enable and sets it to 1 on disable, whatever value was
 * in force before.
 */
#include "game/level/CamController.h"

#include "engine/core/runtime.h"

namespace game {

namespace {

constexpr float kSlowMotionTimeScale = 0.2f;

}  // namespace

void CamController::onEnable() {
    runtime().setTimeScale(kSlowMotionTimeScale);
}

void CamController::onDisable() {
    runtime().setTimeScale(1);
}

void CamController::describe(qv::TypeBuilder<CamController>& t) {
    t.base<qv::Behaviour>();
}

}  // namespace game
