#include "game/level/CamSlowMotionDelay.h"

#include "engine/anim/animator.h"
#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "game/model/GameSettings.h"

namespace game {

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    stopCoroutine(running_);
    running_ = startCoroutine(slowMotion(duration));
}

qv::Routine CamSlowMotionDelay::slowMotion(float duration) {
    qv::Runtime& rt = runtime();
    const float slowed = slowMotionTimeScale;
    rt.setTimeScale(slowed);
    // Real time, so the wait is not itself slowed down.
    co_await qv::waitRealSeconds(duration);
    // A pause, the help or the store set the time scale meanwhile: theirs to restore.
    if (rt.timeScale() != slowed) co_return;
    const GameSettings* settings =
        qv::Assets::of(rt).settings<GameSettings>(GameSettings::kAssetName);
    rt.setTimeScale(settings ? settings->timeScale : 1.0f);
}

void CamSlowMotionDelay::End_Anim() {
    if (auto* animator = getComponent<qv::Animator>()) animator->setEnabled(false);
}

void CamSlowMotionDelay::describe(qv::TypeBuilder<CamSlowMotionDelay>& t) {
    t.base<qv::Behaviour>();
    t.field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale);
    t.method("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay)
        .method("End_Anim", &CamSlowMotionDelay::End_Anim);
}

}  // namespace game
