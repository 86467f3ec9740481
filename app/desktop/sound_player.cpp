/*
 * Turns the audio system's requests into SDL_mixer calls, then sets volume and panning for the
 * voices that still hold a channel. Two tables tie the two sides together: channels_ holds the
 * channel last given to a voice, voiceOnChannel_ the voice last started on a channel, and a
 * pairing counts only while both agree. Until open has succeeded, update returns at once and
 * leaves the requests undrained. Clips are loaded on first use and kept until the destructor.
 */
#include "app/desktop/sound_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace app {

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    // Channels stop before the chunks are freed, because a playing channel reads its chunk's
    // samples.
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        Mix_FreeChunk(c);
    Mix_CloseAudio();
}

bool SoundPlayer::open(const std::string& soundDir, std::string& error) {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        return false;
    }
    dir_ = soundDir;
    voiceOnChannel_.assign(static_cast<size_t>(Mix_AllocateChannels(32)), 0);
    open_ = true;
    return true;
}

Mix_Chunk* SoundPlayer::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    // A file that failed once is not tried again, so a repeated request costs no disk access and
    // logs no second warning.
    if (missing_.count(file)) return nullptr;
    std::string path = dir_ + "/" + file;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        qv::log::warn("sound file '" + path + "' cannot be played: " + Mix_GetError());
        missing_.insert(file);
        return nullptr;
    }
    chunks_[file] = c;
    return c;
}

int SoundPlayer::channelOf(uint64_t voice) const {
    auto it = channels_.find(voice);
    if (it == channels_.end()) return -1;
    // A channel that finished on its own may have been reused by a later voice.
    size_t ch = static_cast<size_t>(it->second);
    // Example: voice 7 ends on channel 3 and voice 9 starts there. channels_ still maps 7 to 3,
    // but voiceOnChannel_[3] is 9, so voice 7 gets -1 and cannot stop or fade voice 9.
    return ch < voiceOnChannel_.size() && voiceOnChannel_[ch] == voice ? it->second : -1;
}

void SoundPlayer::start(const qv::AudioRequest& r) {
    // A restarted voice would otherwise leave its earlier channel playing with no entry leading to
    // it.
    stop(r.voice);
    Mix_Chunk* c = chunk(r.file);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, r.loop ? -1 : 0);
    if (ch < 0) {  // every channel busy: make room and try once more
        int n = Mix_AllocateChannels(static_cast<int>(voiceOnChannel_.size()) * 2);
        // Sized by what the mixer reports, so that the new channel number is a valid index.
        voiceOnChannel_.resize(static_cast<size_t>(n), 0);
        ch = Mix_PlayChannel(-1, c, r.loop ? -1 : 0);
        if (ch < 0) return;
    }
    Mix_Volume(ch, 0);  // until this frame's mix is applied
    voiceOnChannel_[static_cast<size_t>(ch)] = r.voice;
    channels_[r.voice] = ch;
}

void SoundPlayer::stop(uint64_t voice) {
    int ch = channelOf(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        voiceOnChannel_[static_cast<size_t>(ch)] = 0;
    }
    // Erased even when the channel was lost, or entries of finished voices would pile up.
    channels_.erase(voice);
}

void SoundPlayer::update(qv::AudioSystem& audio, qv::Vec3 fallbackPosition,
                         qv::Vec3 fallbackRight) {
    if (!open_) return;
    if (!audio.capturing()) audio.setCapturing(true);
    for (const qv::AudioRequest& r : audio.drainRequests()) {
        // Looked up afresh for each request, so a Pause finds the channel of a Start earlier in
        // the same batch.
        int ch = channelOf(r.voice);
        switch (r.kind) {
            case qv::AudioRequest::Kind::Start:
                start(r);
                break;
            case qv::AudioRequest::Kind::Stop:
                stop(r.voice);
                break;
            case qv::AudioRequest::Kind::Pause:
                if (ch >= 0) Mix_Pause(ch);
                break;
            case qv::AudioRequest::Kind::Resume:
                if (ch >= 0) Mix_Resume(ch);
                break;
        }
    }
    qv::Vec3 position = fallbackPosition, right = fallbackRight;
    audio.findListener(position, right);
    for (const qv::AudioVoice& v : audio.voices()) {
        int ch = channelOf(v.id);
        if (ch < 0) continue;
        qv::VoiceMix m = audio.mix(v, position, right);
        Mix_Volume(ch, static_cast<int>(std::lround(m.gain * MIX_MAX_VOLUME)));
        // Equal loudness across the stereo field; the centre plays full on both sides.
        float angle = (m.pan + 1) * 0.25f * 3.14159265f;
        // A pan of -1 gives 255 left and 0 right; 0.5 gives about 138 left, and the right side is
        // clamped to 255.
        auto side = [](float g) {
            return static_cast<Uint8>(std::clamp(g * 1.41421356f, 0.0f, 1.0f) * 255);
        };
        Mix_SetPanning(ch, side(std::cos(angle)), side(std::sin(angle)));
    }
}

int SoundPlayer::playingChannels() const {
    // Mix_Playing counts paused channels too.
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace app
