#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// The interface sounds, on the main camera with its audio source: menus and the HUD send it
// "Click" and "LockedClick" by message. Nothing plays while the sound volume is 0.
class playFX : public qv::Behaviour {
  public:
    qv::AudioClipRef click;
    qv::AudioClipRef LockedClip;
    qv::AudioClipRef back_btn_sound;
    qv::AudioClipRef buy_btn_sound;
    qv::AudioClipRef play_sound;
    qv::AudioClipRef air_strike_sound;
    qv::AudioClipRef request_air_strike;
    qv::AudioClipRef open_fire;
    qv::AudioClipRef mission_accomplish;
    qv::AudioClipRef under_heavy_fire;
    std::vector<qv::AudioClipRef> player_killed;

    void Click();
    void LockedClick();
    void back_press();
    void buy_press();
    void play_btn_pressed();
    void play_air_strike_sound();
    void play_request_air_strike();
    void play_open_fire_sound();
    void play_mission_accomplish_sound();
    void play_under_heavy_fire();
    void play_player_killed_sound();

    static void describe(qv::TypeBuilder<playFX>& t);

  private:
    void play(const qv::AudioClipRef& clip, float volumeScale);
};

}  // namespace game
