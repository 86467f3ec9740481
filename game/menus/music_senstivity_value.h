/*
 * Hands the base widget the "music_value" name and the shared GameManager1::music_volume; the
 * class adds no state or behaviour of its own.
 */
#pragma once
#include "engine/core/reflection.h"
#include "game/level/GameManager1.h"
#include "game/menus/volume_level_widget.h"

namespace game {

// The music level widget over "music_value".
class music_senstivity_value : public volume_level_widget {
  public:
    music_senstivity_value() : volume_level_widget("music_value", GameManager1::music_volume) {}

    static void describe(qv::TypeBuilder<music_senstivity_value>& t) {
        t.base<volume_level_widget>();
    }
};

}  // namespace game
