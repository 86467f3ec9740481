/*
 * Plays named clips from AudioList on the component's own source, on new objects in the world, or
 * as looping music. awake must run first: it registers the player, finds the source and takes the
 * volumes from the settings asset. Both effect paths check the sound level before anything else,
 * and the positional one also limits how often an entry plays. Names need not be unique, as a
 * lookup goes on after a match.
 */
#include "game/model/AudioPlayer.h"

#include "engine/audio/audio_clip_library.h"
#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "game/model/GameSettings.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/model/TimeToLive.h"
#include "game/model/music_sound_on_off.h"
#include "game/model/sound_volumes.h"

namespace game {

namespace {

bool effectsAudible() {
    return SoundVolumes::sound > 0;
}

// Callers skip entries without clips, as an empty list has no valid index. The reference points
// into AudioList, so the list must stay unchanged while it is used.
const qv::AudioClipRef& pickClip(const AudioItem& item, qv::Random& random) {
    return item.clip[static_cast<size_t>(random.range(0, static_cast<int>(item.clip.size())))];
}

}  // namespace

void AudioPlayer::awake() {
    GlobalAudioPlayer::audioPlayer = qv::Ref<AudioPlayer>(this);
    source = getComponent<qv::AudioSource>();
    // Without the asset the two volumes keep the values already in the fields.
    if (auto* s = qv::Assets::of(runtime()).settings<GameSettings>(GameSettings::kAssetName)) {
        musicVolume = s->MusicVolume;
        sfxVolume = s->SFXVolume;
    }
}

// Neither reads nor updates lastTimePlayed, so MinTimeBetweenCall does not hold back these plays.
void AudioPlayer::playSFX(const std::string& name) {
    if (!effectsAudible()) return;
    qv::AudioSource* own = source.get();
    if (!own) return;
    for (const AudioItem& item : AudioList) {
        // An entry without clips has nothing to pick from.
        if (item.name != name || item.clip.empty()) continue;
        own->playOneShot(pickClip(item, runtime().random()));
        own->volume = sfxVolume;
        own->loop = item.loop;
    }
}

void AudioPlayer::playSFXAtPosition(const std::string& name, qv::Vec3 worldPosition) {
    playSFXAtPosition(name, worldPosition, transform()->root());
}

void AudioPlayer::playSFXAtPosition(const std::string& name, qv::Vec3 worldPosition,
                                    qv::Transform* parent) {
    if (!effectsAudible()) return;
    qv::Runtime& rt = runtime();
    const float now = static_cast<float>(rt.time().time);
    for (AudioItem& item : AudioList) {
        if (item.name != name || item.clip.empty()) continue;
        // An entry still inside its interval ends the whole call.
        if (now - item.lastTimePlayed < item.MinTimeBetweenCall) return;
        // With an interval of 0.5 and a last play at 10.0, a call at 10.3 stops above and one at
        // 10.5 gets here; the initial minus infinity passes any finite interval.
        item.lastTimePlayed = now;
        const qv::AudioClipRef& clip = pickClip(item, rt.random());

        qv::GameObject* go = rt.createObject(name, parent);
        go->transform()->setPosition(worldPosition);
        auto* sound = go->addComponent<qv::AudioSource>();
        // The sound switch and level reach effects played on their own objects too.
        go->addComponent<music_sound_on_off>();
        sound->clip = clip;
        sound->spatialBlend = 1.0f;
        sound->minDistance = 4.0f;
        sound->volume = sfxVolume;
        if (auto* own = source.get()) sound->outputAudioMixerGroup = own->outputAudioMixerGroup;
        sound->loop = item.loop;
        sound->play();
        // A one-shot's object is given its clip's length to live; a looping one gets no
        // TimeToLive, as it has no end to wait for.
        if (!item.loop && !clip.empty())
            go->addComponent<TimeToLive>()->LifeTime =
                qv::AudioClipLibrary::instance().length(clip);
    }
}

void AudioPlayer::playMusic(const std::string& name) {
    qv::GameObject* go = runtime().createObject("Music");
    auto* music = go->addComponent<qv::AudioSource>();
    go->addComponent<music_sound_on_off>()->isMusic = true;
    for (const AudioItem& item : AudioList) {
        if (item.name != name || item.clip.empty()) continue;
        // Music takes the first clip instead of a random one, and loops whatever the entry's own
        // loop says.
        music->clip = item.clip.front();
        music->loop = true;
        music->volume = musicVolume;
        music->play();
    }
}

void AudioPlayer::describe(qv::TypeBuilder<AudioPlayer>& t) {
    t.base<qv::Behaviour>();
    t.field("AudioList", &AudioPlayer::AudioList)
        .field("source", &AudioPlayer::source)
        .field("musicVolume", &AudioPlayer::musicVolume)
        .field("sfxVolume", &AudioPlayer::sfxVolume);
    t.method("playSFX", &AudioPlayer::playSFX).method("playMusic", &AudioPlayer::playMusic);
}

}  // namespace game
