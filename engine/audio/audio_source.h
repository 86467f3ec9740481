#pragma once
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace qv {

// A sound emitter on an object. The engine keeps its state and play time; the front end
// makes the sound from the audio system's requests.
class AudioSource : public Behaviour {
  public:
    AudioClipRef clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled
    float spatialBlend = 0;   // 0: heard the same everywhere, 1: fully positional
    float minDistance = 1;    // full volume up to here, then falling off as minDistance / distance
    float maxDistance = 500;  // no further fall-off beyond here
    std::string outputAudioMixerGroup;
    float pitch = 1;  // also the speed at which play time runs

    // The main clip (started by play()); one-shots do not count.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return time_; }
    void setTime(float seconds);

    // Starts the clip from the beginning (restarting it when it plays already).
    void play();
    // Plays a clip once over whatever else plays, scaled by volumeScale.
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    // Stops the clip and this source's one-shots.
    void stop();
    // Holds everything this source plays; unPause (or play) carries on.
    void pause();
    void unPause();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<AudioSource>& t);

  private:
    friend class AudioSystem;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    uint64_t voice_ = 0;  // the system's voice of the main clip, 0 when none
};

}  // namespace qv
