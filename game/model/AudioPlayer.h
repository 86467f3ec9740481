#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "game/model/AudioItem.h"

namespace game {

// The scene's sound list. Effects play only while the sound volume (GameManager1::sound_volume) is
// above 0; music is never gated.
class AudioPlayer : public qv::Behaviour {
  public:
    std::vector<AudioItem> AudioList;
    qv::Ref<qv::AudioSource> source;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;

    // Registers itself as GlobalAudioPlayer::audioPlayer, takes its source and the
    // volumes of the "GameSettings" asset.
    void awake() override;

    // Every entry of that name plays once through `source`.
    void playSFX(const std::string& name);
    // Each entry of that name (unless the first is inside its MinTimeBetweenCall) plays on
    // a new object at the position, under the root of this object or under `parent`.
    void playSFXAtPosition(const std::string& name, qv::Vec3 worldPosition);
    void playSFXAtPosition(const std::string& name, qv::Vec3 worldPosition, qv::Transform* parent);
    // Starts looping music on a new object named "Music".
    void playMusic(const std::string& name);

    static void describe(qv::TypeBuilder<AudioPlayer>& t);
};

}  // namespace game
