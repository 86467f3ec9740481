#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/model/GameSettings.h"

namespace game {

// Level bootstrap: applies the "GameSettings" asset and creates the shared objects the scene
// lacks from the templates "AudioPlayer", "InputManager", "UI" and "GameCamera".
class LevelInit : public qv::Behaviour {
  public:
    std::string LevelMusic;
    std::string showMenuAtStart;
    bool playMusic = false;
    bool createInputManager = false;
    bool createUI = false;
    bool createAudioPlayer = false;
    bool createGameCamera = false;
    qv::Ref<qv::GameObject> audioplayer;
    // A copy of the loaded asset; null when there is none.
    std::shared_ptr<GameSettings> settings;

    void awake() override;
    // Plays LevelMusic through the created sound player (called 1 s after waking).
    void PlayMusic();

    static void describe(qv::TypeBuilder<LevelInit>& t);
};

}  // namespace game
