#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"

namespace app {

// Makes the engine's sound heard through SDL2_mixer: starts, stops, pauses and resumes one
// mixer channel per voice as the audio system asks, and sets each channel's volume and
// panning every frame from the voice's mix.
class SoundPlayer {
  public:
    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the audio device (SDL's audio must be initialised). `soundDir` holds the clip files.
    bool open(const std::string& soundDir, std::string& error);
    bool isOpen() const { return open_; }
    // Drains the requests and applies this frame's volumes. The listener is the first active
    // AudioListener, or the given pose (the main camera) when there is none.
    void update(qv::AudioSystem& audio, qv::Vec3 fallbackPosition, qv::Vec3 fallbackRight);
    // Channels playing right now (for tests and the frame statistics).
    int playingChannels() const;

  private:
    Mix_Chunk* chunk(const std::string& file);
    void start(const qv::AudioRequest& r);
    void stop(uint64_t voice);
    int channelOf(uint64_t voice) const;

    bool open_ = false;
    std::string dir_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
    std::map<uint64_t, int> channels_;
    std::vector<uint64_t> voiceOnChannel_;
};

}  // namespace app
