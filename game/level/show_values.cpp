/*
 * Reads the stored balance chosen by the label's type and writes it to the text as a number. The
 * preferences hold the real value and the integer fields are copies, so code that changes a
 * balance must store it first and then call show_all.
 */
#include "game/level/show_values.h"

#include <string>

#include "engine/services/prefs.h"

namespace game {

// Loads all four copies; later show() calls refresh only the one for this label's type.
void show_values::awake() {
    const qv::Prefs& prefs = qv::Prefs::of(runtime());
    coins_count = prefs.getInt("total_coins");
    medic = prefs.getInt("Player_Medic");
    power = prefs.getInt("Intant_Power_Kill");
    buttkick = prefs.getInt("Butt_Kicks");
    show();
}

// A balance can change while the label is switched off, so it is read again when the label comes
// back on.
void show_values::onEnable() {
    show();
}

void show_values::start() {
    show();
}

void show_values::show() {
    const qv::Prefs& prefs = qv::Prefs::of(runtime());
    int shown = 0;
    switch (type) {
        case value_type::coins:
            shown = coins_count = prefs.getInt("total_coins");
            break;
        case value_type::medic:
            shown = medic = prefs.getInt("Player_Medic");
            break;
        case value_type::power:
            shown = power = prefs.getInt("Intant_Power_Kill");
            break;
        case value_type::buttkick:
            shown = buttkick = prefs.getInt("Butt_Kicks");
            break;
    }
    // Without a text the copy above is still updated.
    if (text) text->text = std::to_string(shown);
}

void show_values::show_all(qv::Runtime& rt) {
    for (show_values* counter : rt.findObjectsOfType<show_values>())
        counter->show();
}

void show_values::describe(qv::TypeBuilder<show_values>& t) {
    t.base<qv::Behaviour>();
    t.field("type", &show_values::type)
        .field("text", &show_values::text)
        .field("coins_count", &show_values::coins_count)
        .field("medic", &show_values::medic)
        .field("power", &show_values::power)
        .field("buttkick", &show_values::buttkick)
        .method("show", &show_values::show);
}

}  // namespace game
