#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"

namespace qv {

class AudioSource;
class Runtime;

// One sound being heard: a source's main clip or one of its one-shots.
struct AudioVoice {
    uint64_t id = 0;
    Ref<AudioSource> source;
    AudioClipRef clip;
    std::string file;
    float length = 0;
    float volumeScale = 1;
    bool oneShot = false;
    bool startedLooping = false;  // how the front end was told to play it
    bool paused = false;
    float time = 0;
};

// What the front end is asked to do, in the order things happened.
struct AudioRequest {
    enum class Kind { Start, Stop, Pause, Resume };
    Kind kind = Kind::Start;
    uint64_t voice = 0;
    std::string clip;  // Start: the clip's name and file, and whether to loop it
    std::string file;
    bool loop = false;
};

// How loud a voice is this frame and where it sits between the speakers (-1 left, 1 right).
struct VoiceMix {
    float gain = 0;
    float pan = 0;
};

// Advances play time in real time (sound runs on through pauses and slow motion), ends
// clips that do not loop, keeps the mixer, and queues requests for the front end.
class AudioSystem : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Audio;
    explicit AudioSystem(Runtime& rt) : rt_(rt) {}
    static AudioSystem& of(Runtime& rt);

    void frameStart() override;
    void objectDestroyed(GameObject& go) override;

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    const std::vector<AudioVoice>& voices() const { return voices_; }

    // Requests are kept only while a front end listens, so a headless run queues nothing.
    void setCapturing(bool on);
    bool capturing() const { return capturing_; }
    std::vector<AudioRequest> drainRequests();

    // The first active listener's position and right-hand direction; false when none.
    bool findListener(Vec3& position, Vec3& right) const;
    // Volume (source volume, mute, one-shot scale, mixer group, distance fall-off blended by
    // spatialBlend) and pan of a voice heard from the given listener.
    VoiceMix mix(const AudioVoice& voice, Vec3 listenerPosition, Vec3 listenerRight) const;

    // Used by AudioSource. start() returns the new voice, or 0 when the clip is unknown.
    uint64_t start(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool oneShot);
    void stopVoice(uint64_t voice);
    void stopVoices(const AudioSource& source);
    void pauseVoices(const AudioSource& source, bool paused);

  private:
    void request(AudioRequest r);
    void endVoice(size_t index);

    Runtime& rt_;
    AudioMixer mixer_;
    std::vector<AudioVoice> voices_;
    std::vector<AudioRequest> requests_;
    uint64_t nextVoice_ = 1;
    bool capturing_ = false;
};

}  // namespace qv
