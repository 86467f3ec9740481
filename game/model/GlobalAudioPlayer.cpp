/*
 * Forwards each request to the AudioPlayer held in the class-wide reference, which is looked up
 * again on every call, so a missing player means silence and not a failure.
 */
#include "game/model/GlobalAudioPlayer.h"

namespace game {

void GlobalAudioPlayer::PlaySFX(const std::string& sfxName) {
    if (sfxName.empty()) return;
    if (AudioPlayer* p = audioPlayer->get()) p->playSFX(sfxName);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, qv::Vec3 position) {
    if (sfxName.empty()) return;
    if (AudioPlayer* p = audioPlayer->get()) p->playSFXAtPosition(sfxName, position);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, qv::Vec3 position,
                                          qv::Transform* parent) {
    if (sfxName.empty()) return;
    if (AudioPlayer* p = audioPlayer->get()) p->playSFXAtPosition(sfxName, position, parent);
}

// Unlike the effect calls, this has no check for an empty id: the player's playMusic receives it
// as it is.
void GlobalAudioPlayer::PlayMusic(const std::string& musicName) {
    if (AudioPlayer* p = audioPlayer->get()) p->playMusic(musicName);
}

}  // namespace game
