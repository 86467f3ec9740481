/*
 * Keeps the list of sounding voices, advances their play time each frame and works out their gain
 * and pan, while a front end learns of changes through queued requests. start() appends a voice
 * and frameStart() moves it along. endVoice() is the one place that removes a voice, so a Stop
 * request and the reset of the owning source go with each removal.
 */
#include "engine/audio/audio_system.h"

#include <cmath>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"

namespace qv {

// The runtime gets its audio system on first use, so callers need no set-up step.
AudioSystem& AudioSystem::of(Runtime& rt) {
    if (auto* s = rt.system<AudioSystem>()) return *s;
    return rt.addSystem<AudioSystem>(rt);
}

void AudioSystem::frameStart() {
    float dt = rt_.time().unscaledDeltaTime;
    // endVoice() erases at i, which brings the next voice to that index, so i advances only past
    // voices that are kept.
    for (size_t i = 0; i < voices_.size();) {
        AudioVoice& v = voices_[i];
        AudioSource* src = v.source.get();
        if (!src) {
            endVoice(i);
            continue;
        }
        if (v.paused) {
            ++i;
            continue;
        }
        // A negative pitch counts as 0: time stands still instead of running backwards.
        v.time += dt * mathf::max(src->pitch, 0.0f);
        bool looping = !v.oneShot && src->loop;
        if (v.time >= v.length) {
            if (!looping) {
                endVoice(i);
                continue;
            }
            // Keeps the overshoot: 2.1 s into a 2 s clip goes on from 0.1 s, and a step longer
            // than the clip still lands inside it.
            v.time = std::fmod(v.time, v.length);
            // Looping switched on after a plain start: the front end's copy has ended.
            if (!v.startedLooping) {
                v.startedLooping = true;
                // The id stays the same, so the source's voice_ and later Pause or Stop requests
                // still match this voice.
                request({AudioRequest::Kind::Start, v.id, v.clip.name, v.file, true});
            }
        }
        if (!v.oneShot) src->time_ = v.time;
        ++i;
    }
}

void AudioSystem::endVoice(size_t index) {
    AudioVoice v = std::move(voices_[index]);
    voices_.erase(voices_.begin() + static_cast<long>(index));
    request({AudioRequest::Kind::Stop, v.id});
    // Only the main clip's voice resets the source; a one-shot has another id and leaves the play
    // state alone.
    if (AudioSource* src = v.source.get(); src && src->voice_ == v.id) {
        src->voice_ = 0;
        src->playing_ = false;
        src->paused_ = false;
        src->time_ = 0;
    }
}

void AudioSystem::objectDestroyed(GameObject& go) {
    for (size_t i = 0; i < voices_.size();) {
        AudioSource* src = voices_[i].source.get();
        if (!src || src->gameObject() == &go)
            endVoice(i);
        else
            ++i;
    }
}

void AudioSystem::setCapturing(bool on) {
    capturing_ = on;
    // Undrained requests are dropped, so a front end that starts capturing later does not receive
    // old ones.
    if (!on) requests_.clear();
}

std::vector<AudioRequest> AudioSystem::drainRequests() {
    std::vector<AudioRequest> out;
    out.swap(requests_);
    return out;
}

void AudioSystem::request(AudioRequest r) {
    if (capturing_) requests_.push_back(std::move(r));
}

bool AudioSystem::findListener(Vec3& position, Vec3& right) const {
    for (auto* l : rt_.findObjectsOfType<AudioListener>()) {
        if (!l->isActiveAndEnabled()) continue;
        position = l->transform()->position();
        right = l->transform()->right();
        return true;
    }
    return false;
}

VoiceMix AudioSystem::mix(const AudioVoice& voice, Vec3 listenerPosition,
                          Vec3 listenerRight) const {
    VoiceMix m;
    const AudioSource* src = voice.source.get();
    // A default mix has gain 0, so muted, paused and orphaned voices are silent.
    if (!src || src->mute || voice.paused) return m;
    float gain = mathf::clamp01(src->volume) * mathf::max(voice.volumeScale, 0.0f) *
                 mixer_.effectiveVolume(src->outputAudioMixerGroup);
    float blend = mathf::clamp01(src->spatialBlend);
    if (blend > 0) {
        Vec3 offset = src->transform()->position() - listenerPosition;
        float distance = offset.magnitude();
        // The floor keeps the division below away from zero, and `farthest` is never nearer than
        // `nearest`.
        float nearest = mathf::max(src->minDistance, 0.001f);
        float farthest = mathf::max(src->maxDistance, nearest);
        // With minDistance 2 and maxDistance 10, the falloff is 1 up to 2, 0.5 at 4 and 0.2 from
        // 10 on. A blend of 0.5 turns that 0.5 into a factor of 0.75.
        float falloff = distance <= nearest ? 1.0f : nearest / mathf::min(distance, farthest);
        gain *= mathf::lerp(1.0f, falloff, blend);
        // At almost no distance there is no usable direction, so the pan stays centred.
        if (distance > 1e-4f)
            m.pan = mathf::clamp(Vec3::dot(offset / distance, listenerRight), -1.0f, 1.0f) * blend;
    }
    m.gain = mathf::clamp01(gain);
    return m;
}

uint64_t AudioSystem::start(AudioSource& source, const AudioClipRef& clip, float volumeScale,
                            bool oneShot) {
    if (clip.empty()) return 0;
    const AudioClip* info = AudioClipLibrary::instance().find(clip);
    if (!info) {
        log::error("AudioSource on '" + source.gameObject()->name + "': unknown audio clip '" +
                   clip.name + "'");
        return 0;
    }
    AudioVoice v;
    // Ids count up from 1, which leaves 0 free to mean no voice.
    v.id = nextVoice_++;
    v.source = Ref<AudioSource>(&source);
    v.clip = clip;
    v.file = info->file;
    v.length = info->length;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.startedLooping = !oneShot && source.loop;
    request({AudioRequest::Kind::Start, v.id, clip.name, v.file, v.startedLooping});
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::stopVoice(uint64_t voice) {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == voice) return endVoice(i);
}

void AudioSystem::stopVoices(const AudioSource& source) {
    for (size_t i = 0; i < voices_.size();) {
        if (voices_[i].source.get() == &source)
            endVoice(i);
        else
            ++i;
    }
}

void AudioSystem::pauseVoices(const AudioSource& source, bool paused) {
    for (auto& v : voices_) {
        // Voices already in the wanted state are passed over, so the front end gets no repeated
        // Pause or Resume.
        if (v.source.get() != &source || v.paused == paused) continue;
        v.paused = paused;
        request({paused ? AudioRequest::Kind::Pause : AudioRequest::Kind::Resume, v.id});
    }
}

}  // namespace qv
