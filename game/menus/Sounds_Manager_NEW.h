#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace game {

// Background voice-overs: one at random when it starts, then one every 10 s of game time in
// turn. The list's last clip is never played (the turn wraps before it).
class Sounds_Manager_NEW : public qv::Behaviour {
  public:
    static constexpr float kSecondsBetween = 10.0f;

    std::vector<qv::AudioClipRef> BG_VoiceOvers;
    qv::Ref<qv::AudioSource> m_audioSource;
    int counter = 1;

    void start() override;
    void onDisable() override;

    static void describe(qv::TypeBuilder<Sounds_Manager_NEW>& t);

  private:
    qv::Routine voiceOvers();
    void play(size_t index);
    qv::RoutineHandle routine_;
};

}  // namespace game
