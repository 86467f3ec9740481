#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace game {

// FadeIn clears the overlay; FadeOut covers the screen with it.
enum class FADE : int32_t { FadeIn = 0, FadeOut = 1 };

// A full-screen overlay image faded in or out by a routine. Screens fade while the level is
// frozen (pause, game over), so the fade runs on real time, not game time.
class UIFader : public qv::Behaviour {
  public:
    qv::Ref<qv::Image> img;

    // Nothing happens without an overlay image. A new fade replaces one under way.
    void Fade(FADE fadeDir, float fadeDuration, float StartDelay);

    static void describe(qv::TypeBuilder<UIFader>& t);

  private:
    qv::Routine fadeRoutine(float from, float to, float duration, float delay, bool disableAtEnd);
    qv::RoutineHandle running_;
};

}  // namespace game
