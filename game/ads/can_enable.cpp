/*
 * Decides once, in start(): either exemption flag wins before read_date::dev_release is read, and
 * nothing here shows the object again once it is hidden.
 */
#include "game/ads/can_enable.h"

#include "engine/core/game_object.h"
#include "game/ads/read_date.h"

namespace game {

void can_enable::start() {
    if (is_language_changer_button || can_show_without_date) return;
    if (!read_date::dev_release) gameObject()->setActive(false);
}

void can_enable::describe(qv::TypeBuilder<can_enable>& t) {
    t.base<qv::Behaviour>();
    t.field("is_language_changer_button", &can_enable::is_language_changer_button)
        .field("can_show_without_date", &can_enable::can_show_without_date);
}

}  // namespace game
