/*
 * Runs a timed fade: Fade sets the direction and starting value, and update moves that value each
 * frame, tints the image and finishes once it leaves the range 0 to 1.
 */
#include "game/level/Fade_Manager_F.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/color.h"

namespace game {

void Fade_Manager_F::awake() {
    Instance = qv::Ref<Fade_Manager_F>(this);
}

// The object is not switched on here, and update needs it active.
void Fade_Manager_F::Fade(bool showing, float seconds) {
    duration = seconds;
    is_showing = showing;
    is_in_Transition = true;
    transition = showing ? 0.0f : 1.0f;
}

void Fade_Manager_F::update() {
    if (!is_in_Transition) return;
    // A 0.02 s frame in a 2 s fade gives a step of 0.01.
    const float step = runtime().time().deltaTime / duration;
    transition += is_showing ? step : -step;
    if (fadeImage)
        fadeImage->color = qv::Color::lerp(qv::Color::clear(), qv::Color::black(), transition);
    // The comparisons are strict, so the starting values 0 and 1 do not end a fade themselves.
    if (transition > 1 || transition < 0) {
        gameObject()->setActive(false);
        is_in_Transition = false;
        if (qv::GameObject* hud = runtime().findWithTag("ingamegui")) hud->sendMessage("g_w_c");
    }
}

void Fade_Manager_F::describe(qv::TypeBuilder<Fade_Manager_F>& t) {
    t.base<qv::Behaviour>();
    t.field("fadeImage", &Fade_Manager_F::fadeImage)
        .field("is_in_Transition", &Fade_Manager_F::is_in_Transition)
        .field("transition", &Fade_Manager_F::transition)
        .field("is_showing", &Fade_Manager_F::is_showing)
        .field("duration", &Fade_Manager_F::duration);
}

}  // namespace game
