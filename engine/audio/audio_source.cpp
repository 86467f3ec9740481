/*
 * Turns a component's play, pause and stop calls into voices of the AudioSystem and mirrors the
 * main clip's state in its own fields. The system writes back to those fields as time advances and
 * when the main voice ends. One-shots run as voices whose ids the source does not keep.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"

namespace qv {

void AudioSource::play() {
    AudioSystem& audio = AudioSystem::of(runtime());
    // The old voice ends before the enabled check, so play() on a disabled source leaves its main
    // clip stopped. One-shots already sounding carry on.
    if (voice_) audio.stopVoice(voice_);
    if (!isActiveAndEnabled()) return;
    voice_ = audio.start(*this, clip, 1, false);
    // start() gives 0 for an empty or unknown clip, and the source then counts as not playing.
    playing_ = voice_ != 0;
    paused_ = false;
    time_ = 0;
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    AudioSystem::of(runtime()).start(*this, oneShot, volumeScale, true);
}

void AudioSource::stop() {
    AudioSystem::of(runtime()).stopVoices(*this);
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::pause() {
    AudioSystem::of(runtime()).pauseVoices(*this, true);
    // One-shots are held as well, but paused_ follows the main clip alone: with just a one-shot
    // sounding, isPaused() stays false.
    paused_ = playing_;
}

void AudioSource::unPause() {
    AudioSystem::of(runtime()).pauseVoices(*this, false);
    paused_ = false;
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.base<Behaviour>();
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .field("pitch", &AudioSource::pitch);
    t.method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unPause);
}

}  // namespace qv
