/*
 * Binds the shared level widget to the sound_value key and GameManager1::sound_volume; all
 * behaviour comes from the base.
 */
#pragma once
#include "engine/core/reflection.h"
#include "game/level/GameManager1.h"
#include "game/menus/volume_level_widget.h"

namespace game {

// The sound level widget over "sound_value".
class sound_senstivity_value : public volume_level_widget {
  public:
    // The volume is kept by reference, so it must outlive the widget.
    sound_senstivity_value() : volume_level_widget("sound_value", GameManager1::sound_volume) {}

    static void describe(qv::TypeBuilder<sound_senstivity_value>& t) {
        t.base<volume_level_widget>();
    }
};

}  // namespace game
