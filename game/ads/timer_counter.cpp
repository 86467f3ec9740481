/*
 * Runs a countdown on the real-time clock: enabling fixes the end time, and each update works out
 * the remaining seconds from it, so uneven frames add no drift. At zero the object deactivates
 * itself, and the next enabling starts afresh.
 */
#include "game/ads/timer_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace game {

void timer_counter::onEnable() {
    max_time = total_time;
    end_time = runtime().time().realtimeSinceStartup + total_time;
    time_change_at = total_time - 1;
}

void timer_counter::update() {
    const float remaining = static_cast<float>(end_time - runtime().time().realtimeSinceStartup);
    if (remaining <= 0) {
        gameObject()->setActive(false);
        total_time = max_time;
        return;
    }
    if (remaining >= time_change_at) time_change_at += 1;
    // With max_time 5 and 2 s left the ring is 0.4 full; a max_time of 0 gives 0 rather than a
    // division by zero.
    if (filling_image)
        filling_image->setFillAmount(max_time > 0 ? std::clamp(remaining / max_time, 0.f, 1.f) : 0);
    // Shows only the seconds within the minute, rounded to the nearest: 65 s left reads 5, and 4.4
    // s reads 4.
    if (counter_text) counter_text->text = std::to_string(std::lround(std::fmod(remaining, 60.f)));
}

void timer_counter::describe(qv::TypeBuilder<timer_counter>& t) {
    t.base<qv::Behaviour>();
    t.field("total_time", &timer_counter::total_time)
        .field("init_time", &timer_counter::init_time)
        .field("filling_image", &timer_counter::filling_image)
        .field("counter_text", &timer_counter::counter_text);
}

}  // namespace game
