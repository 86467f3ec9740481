#include "game/model/GameSettings.h"

namespace game {

void GameSettings::describe(qv::TypeBuilder<GameSettings>& t) {
    t.field("timeScale", &GameSettings::timeScale)
        .field("framerate", &GameSettings::framerate)
        .field("showFPSCounter", &GameSettings::showFPSCounter)
        .field("MusicVolume", &GameSettings::MusicVolume)
        .field("SFXVolume", &GameSettings::SFXVolume);
}

}  // namespace game
