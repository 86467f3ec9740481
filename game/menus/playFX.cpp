/*
 * Plays interface and radio clips through the AudioSource on the same game object. The public
 * methods take no arguments, so they can be bound by name; each picks a clip and a loudness and
 * leaves the rest to play, which holds the one test of the sound volume.
 */
#include "game/menus/playFX.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "game/level/GameManager1.h"

namespace game {

// The stored volume acts here as a switch and is not multiplied in: at a sound_volume of 0.5, a
// clip asked for at 0.3 is still passed on at 0.3. An object without an AudioSource stays silent.
void playFX::play(const qv::AudioClipRef& clip, float volumeScale) {
    if (GameManager1::sound_volume <= 0) return;
    // A one-shot leaves clips already sounding on this source to finish, so quick clicks overlap.
    if (auto* source = getComponent<qv::AudioSource>()) source->playOneShot(clip, volumeScale);
}

void playFX::Click() {
    play(click, 1.0f);
}

void playFX::LockedClick() {
    play(LockedClip, 1.0f);
}

void playFX::back_press() {
    play(back_btn_sound, 0.8f);
}

void playFX::buy_press() {
    play(buy_btn_sound, 0.8f);
}

// The loudness factors differ by clip: 0.3 here, 0.8 for back and buy, and 1.0 for the others.
void playFX::play_btn_pressed() {
    play(play_sound, 0.3f);
}

void playFX::play_air_strike_sound() {
    play(air_strike_sound, 1.0f);
}

void playFX::play_request_air_strike() {
    play(request_air_strike, 1.0f);
}

void playFX::play_open_fire_sound() {
    play(open_fire, 1.0f);
}

void playFX::play_mission_accomplish_sound() {
    play(mission_accomplish, 1.0f);
}

void playFX::play_under_heavy_fire() {
    play(under_heavy_fire, 1.0f);
}

void playFX::play_player_killed_sound() {
    // An empty list leaves before the draw, so there is no index into nothing and no random number
    // is used up. The draw relies on range leaving out its upper bound: three clips give 0, 1 or
    // 2.
    if (player_killed.empty()) return;
    // Picked before the volume test, as the shipped game does.
    const auto pick =
        static_cast<size_t>(runtime().random().range(0, static_cast<int>(player_killed.size())));
    play(player_killed[pick], 1.0f);
}

void playFX::describe(qv::TypeBuilder<playFX>& t) {
    t.base<qv::Behaviour>();
    t.field("click", &playFX::click)
        .field("LockedClip", &playFX::LockedClip)
        .field("back_btn_sound", &playFX::back_btn_sound)
        .field("buy_btn_sound", &playFX::buy_btn_sound)
        .field("play_sound", &playFX::play_sound)
        .field("air_strike_sound", &playFX::air_strike_sound)
        .field("request_air_strike", &playFX::request_air_strike)
        .field("open_fire", &playFX::open_fire)
        .field("mission_accomplish", &playFX::mission_accomplish)
        .field("under_heavy_fire", &playFX::under_heavy_fire)
        .field("player_killed", &playFX::player_killed);
    // The private play is left out of the table, so calls by name go through a method that
    // supplies the clip.
    t.method("Click", &playFX::Click)
        .method("LockedClick", &playFX::LockedClick)
        .method("back_press", &playFX::back_press)
        .method("buy_press", &playFX::buy_press)
        .method("play_btn_pressed", &playFX::play_btn_pressed)
        .method("play_air_strike_sound", &playFX::play_air_strike_sound)
        .method("play_request_air_strike", &playFX::play_request_air_strike)
        .method("play_open_fire_sound", &playFX::play_open_fire_sound)
        .method("play_mission_accomplish_sound", &playFX::play_mission_accomplish_sound)
        .method("play_under_heavy_fire", &playFX::play_under_heavy_fire)
        .method("play_player_killed_sound", &playFX::play_player_killed_sound);
}

}  // namespace game
