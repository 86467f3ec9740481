/*
 * Picks a button's sprite from a stored mute string. At start it caches the Image and shows the
 * state for the isMusic choice; the two swap methods redraw later from a fixed key, whatever
 * isMusic says.
 */
#include "game/menus/sprite_switch.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"

namespace game {

void sprite_switch::start() {
    image_com = qv::Ref<qv::Image>(getComponent<qv::Image>());
    follow(isMusic ? "Music" : "Sound");
}

void sprite_switch::sprite_swap() {
    follow("Music");
}

void sprite_switch::sprite_swap2() {
    follow("Sound");
}

void sprite_switch::follow(const char* key) {
    if (!image_com) return;
    // Only the exact string yes counts as muted; any other value shows image_1.
    const bool muted = qv::Prefs::of(runtime()).getString(key) == "yes";
    image_com->sprite = muted ? image_2 : image_1;
}

void sprite_switch::describe(qv::TypeBuilder<sprite_switch>& t) {
    t.base<qv::Behaviour>();
    t.field("image_1", &sprite_switch::image_1)
        .field("image_2", &sprite_switch::image_2)
        .field("isMusic", &sprite_switch::isMusic)
        .field("image_com", &sprite_switch::image_com);
    t.method("sprite_swap", &sprite_switch::sprite_swap)
        .method("sprite_swap2", &sprite_switch::sprite_swap2);
}

}  // namespace game
