/*
 * Copies the stored volume and mute switch onto the audio source beside it, and plays two one-shot
 * sounds on request. The lifecycle methods all lead to the same step, so the source has its
 * settings from waking on and follows the store each frame. isMusic picks which pair of keys is
 * read and whether the one-shots sound at all.
 */
#include "game/model/music_sound_on_off.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/services/prefs.h"

namespace game {

void music_sound_on_off::awake() {
    apply();
}

void music_sound_on_off::start() {
    apply();
}

void music_sound_on_off::onEnable() {
    apply();
}

void music_sound_on_off::update() {
    apply();
}

void music_sound_on_off::apply() {
    // Looked up on each pass, so an object without a source is simply skipped.
    auto* source = getComponent<qv::AudioSource>();
    if (!source) return;
    const qv::Prefs& prefs = qv::Prefs::of(runtime());
    source->volume = prefs.getFloat(isMusic ? "music_value" : "sound_value");
    // Only the exact text "yes" mutes; any other value unmutes.
    source->mute = prefs.getString(isMusic ? "Music" : "Sound") == "yes";
}

void music_sound_on_off::playOnce(const qv::AudioClipRef& clip) {
    if (!isMusic) return;
    if (auto* source = getComponent<qv::AudioSource>()) source->playOneShot(clip);
}

void music_sound_on_off::stop_ingame_play_vic() {
    playOnce(victory_sound);
}

void music_sound_on_off::Vicotry_text_sound() {
    playOnce(tap_sound);
}

void music_sound_on_off::describe(qv::TypeBuilder<music_sound_on_off>& t) {
    t.base<qv::Behaviour>();
    t.field("isMusic", &music_sound_on_off::isMusic)
        .field("victory_sound", &music_sound_on_off::victory_sound)
        .field("tap_sound", &music_sound_on_off::tap_sound);
    t.method("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic)
        .method("Vicotry_text_sound", &music_sound_on_off::Vicotry_text_sound);
}

}  // namespace game
