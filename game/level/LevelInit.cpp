/*
 * Prepares a level as its object wakes: it applies the settings asset, then instantiates each
 * shared object that is switched on and not yet in the scene. Music and the opening menu come last
 * because they use objects created earlier in the same pass. A missing asset leaves settings, time
 * scale and frame rate as they were.
 */
#include "game/level/LevelInit.h"

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/services/application.h"
#include "game/level/CameraFollow.h"
#include "game/level/UIManager.h"
#include "game/model/AudioPlayer.h"
#include "game/player/InputManager.h"

namespace game {

void LevelInit::awake() {
    qv::Runtime& rt = runtime();
    if (auto* loaded = qv::Assets::of(rt).settings<GameSettings>(GameSettings::kAssetName)) {
        // The level holds its own copy, so assigning to its fields leaves the loaded asset
        // unchanged.
        settings = std::make_shared<GameSettings>(*loaded);
        rt.setTimeScale(settings->timeScale);
        qv::Application::of(rt).setTargetFrameRate(settings->framerate);
    }
    // audioplayer is assigned only when the object is created here; one found in the scene is not
    // stored.
    if (createAudioPlayer && !rt.findObjectOfType<AudioPlayer>())
        audioplayer = qv::Assets::of(rt).instantiate("AudioPlayer");
    if (createInputManager && !rt.findObjectOfType<InputManager>())
        qv::Assets::of(rt).instantiate("InputManager");
    if (createUI && !rt.findObjectOfType<UIManager>()) qv::Assets::of(rt).instantiate("UI");
    if (createGameCamera && !rt.findObjectOfType<CameraFollow>())
        qv::Assets::of(rt).instantiate("GameCamera");
    // The string must match the name registered in describe.
    if (playMusic && createAudioPlayer) invoke("PlayMusic", 1.0f);
    if (!showMenuAtStart.empty())
        if (UIManager* menus = rt.findObjectOfType<UIManager>()) menus->ShowMenu(showMenuAtStart);
}

void LevelInit::PlayMusic() {
    // An empty reference or an object without an AudioPlayer means silence, not an error.
    qv::GameObject* player = audioplayer.get();
    if (auto* sound = player ? player->getComponent<AudioPlayer>() : nullptr)
        sound->playMusic(LevelMusic);
}

void LevelInit::describe(qv::TypeBuilder<LevelInit>& t) {
    t.base<qv::Behaviour>();
    t.field("LevelMusic", &LevelInit::LevelMusic)
        .field("showMenuAtStart", &LevelInit::showMenuAtStart)
        .field("playMusic", &LevelInit::playMusic)
        .field("createInputManager", &LevelInit::createInputManager)
        .field("createUI", &LevelInit::createUI)
        .field("createAudioPlayer", &LevelInit::createAudioPlayer)
        .field("createGameCamera", &LevelInit::createGameCamera)
        .field("audioplayer", &LevelInit::audioplayer)
        .field("settings", &LevelInit::settings);
    t.method("PlayMusic", &LevelInit::PlayMusic);
}

}  // namespace game
