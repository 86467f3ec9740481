#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/reflection.h"
#include "game/model/sound_volumes.h"

namespace game {

// The running game's music and sound volumes (0..1), read from the preferences store when a
// level wakes. A sound effect plays only while sound_volume is above 0.
class GameManager1 : public qv::Behaviour {
  public:
    inline static qv::ClassWide<float>& music_volume = SoundVolumes::music;
    inline static qv::ClassWide<float>& sound_volume = SoundVolumes::sound;

    float value = 0;

    void awake() override;

    static void describe(qv::TypeBuilder<GameManager1>& t);
};

}  // namespace game
