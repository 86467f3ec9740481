#pragma once
#include <string>

#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "game/model/AudioPlayer.h"

namespace game {

// Plays sounds by id through the most recently woken AudioPlayer. Without one, or (for
// effects) with an empty id, nothing plays.
class GlobalAudioPlayer {
  public:
    inline static qv::ClassWide<qv::Ref<AudioPlayer>> audioPlayer;

    static void PlaySFX(const std::string& sfxName);
    static void PlaySFXAtPosition(const std::string& sfxName, qv::Vec3 position);
    static void PlaySFXAtPosition(const std::string& sfxName, qv::Vec3 position,
                                  qv::Transform* parent);
    static void PlayMusic(const std::string& musicName);
};

}  // namespace game
