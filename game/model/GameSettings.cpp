/*
 * Describes the settings record by field name, so that it can be filled from its asset.
 */
#include "game/model/GameSettings.h"
#include "engine/core/field_rules.h"

namespace game {

void GameSettings::describe(qv::TypeBuilder<GameSettings>& t) {
    // Only timeScale and framerate carry a range rule; the two volumes are described without one.
    t.field("timeScale", &GameSettings::timeScale, qv::rules::between(0, 100))
        .field("framerate", &GameSettings::framerate, qv::rules::between(1, 1000))
        .field("showFPSCounter", &GameSettings::showFPSCounter)
        .field("MusicVolume", &GameSettings::MusicVolume)
        .field("SFXVolume", &GameSettings::SFXVolume);
}

}  // namespace game
