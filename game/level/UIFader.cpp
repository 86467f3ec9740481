/*
 * Fades one overlay image through a coroutine: Fade picks the alpha end points and starts
 * fadeRoutine, which waits, switches the image on and steps its alpha once a frame. running_ holds
 * the current routine so that the next Fade can stop it first. Without that stop, two routines
 * would write the same alpha.
 */
#include "game/level/UIFader.h"

#include "engine/core/runtime.h"
#include "engine/math/mathf.h"

namespace game {

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
    if (!img) return;
    stopCoroutine(running_);
    if (fadeDir == FADE::FadeIn)
        running_ = startCoroutine(fadeRoutine(1, 0, fadeDuration, StartDelay, true));
    else
        running_ = startCoroutine(fadeRoutine(0, 1, fadeDuration, StartDelay, false));
}

qv::Routine UIFader::fadeRoutine(float from, float to, float duration, float delay,
                                 bool disableAtEnd) {
    co_await qv::waitRealSeconds(delay);
    qv::Image* image = img.get();
    if (!image) co_return;
    image->setEnabled(true);
    image->color.a = from;
    // A duration of 0 or less ends the fade at once.
    for (float t = 0; t < 1 && duration > 0;) {
        // The image is tested again after each wait, as it may be destroyed between frames.
        if (!img) co_return;
        img->color.a = qv::mathf::lerp(from, to, t);
        t += runtime().time().unscaledDeltaTime / duration;
        co_await qv::nextFrame();
    }
    if (!img) co_return;
    // The loop ends before it draws t at 1 or above, so the exact end value is set here.
    img->color.a = to;
    img->setEnabled(!disableAtEnd);
}

void UIFader::describe(qv::TypeBuilder<UIFader>& t) {
    t.base<qv::Behaviour>();
    t.field("img", &UIFader::img);
}

}  // namespace game
