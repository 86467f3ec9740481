/*
 * Counts down on game time and writes the seconds left to a text. Start_Work sets the length and
 * end time and raises do_it; update then takes the remainder from end_time each frame, so no
 * rounding error builds up. start lowers do_it, so a count begun before start is dropped.
 */
#include "game/level/countdown_label.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"

namespace game {

float countdown_label::now() const {
    return static_cast<float>(runtime().time().time);
}

void countdown_label::show(const std::string& text) {
    if (Hurricane_Time) Hurricane_Time->text = text;
}

void countdown_label::start() {
    started_ = true;
    show("");
    do_it = false;
    end_time = now() + total_time;
    temp_time = total_time;
}

// Switched off and on again, a count in progress starts over.
void countdown_label::onEnable() {
    // Before start has run there is no count to restart, and start sets end_time itself.
    if (started_) end_time = now() + temp_time;
}

void countdown_label::Start_Work() {
    temp_time = restartSeconds();
    end_time = now() + temp_time;
    do_it = true;
}

void countdown_label::update() {
    if (!do_it) return;
    total_time = end_time - now();
    // Rounds to the nearest second: 9.6 shows 10 and 0.4 shows 0.
    show(std::to_string(std::lround(total_time)));
    if (total_time > 0) return;
    // Clears the text in the same update that reached zero, so no 0 or negative number stays on
    // the label.
    show("");
    do_it = false;
}

void countdown_label::describe(qv::TypeBuilder<countdown_label>& t) {
    t.base<qv::Behaviour>();
    t.field("total_time", &countdown_label::total_time)
        .field("end_time", &countdown_label::end_time)
        .field("temp_time", &countdown_label::temp_time)
        .field("Hurricane_Time", &countdown_label::Hurricane_Time)
        .field("do_it", &countdown_label::do_it)
        .field("init_time", &countdown_label::init_time)
        .field("time_change_at", &countdown_label::time_change_at);
    t.method("Start_Work", &countdown_label::Start_Work);
}

}  // namespace game
