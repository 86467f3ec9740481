#pragma once
#include "engine/core/class_state.h"

namespace game {

// The running game's music and sound volumes (0..1). They belong to GameManager1, which
// reads them from the preferences store when a level wakes and names them
// GameManager1::music_volume and sound_volume; they are kept here because the sound player
// of this folder mutes effects by them, and this folder includes no other game folder.
struct SoundVolumes {
    inline static qv::ClassWide<float> music{0.0f};
    inline static qv::ClassWide<float> sound{0.0f};
};

}  // namespace game
