#pragma once
#include "engine/core/reflection.h"

namespace game {

// The tuning read from the "GameSettings" settings asset (content/settings/GameSettings.json).
struct GameSettings {
    float timeScale = 1;
    int framerate = 60;
    bool showFPSCounter = false;
    float MusicVolume = 0.7f;
    float SFXVolume = 0.9f;

    static constexpr const char* kAssetName = "GameSettings";

    static void describe(qv::TypeBuilder<GameSettings>& t);
};

}  // namespace game
