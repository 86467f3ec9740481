#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// On every audio source of music or effects: applies the stored switch ("Music" / "Sound",
// "yes" = muted) and level ("music_value" / "sound_value") to the source every frame, so a
// change is heard at once in any scene.
class music_sound_on_off : public qv::Behaviour {
  public:
    bool isMusic = false;
    qv::AudioClipRef victory_sound;
    qv::AudioClipRef tap_sound;

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;

    // Music sources only: the victory sting, and the tap sound.
    void stop_ingame_play_vic();
    void Vicotry_text_sound();

    static void describe(qv::TypeBuilder<music_sound_on_off>& t);

  private:
    void apply();
    void playOnce(const qv::AudioClipRef& clip);
};

}  // namespace game
