#include "game/model/interface_sounds.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

namespace {

void tellMainCamera(const char* message) {
    if (qv::Camera* camera = qv::Camera::main()) camera->gameObject()->sendMessage(message);
}

}  // namespace

void playClick() {
    tellMainCamera("Click");
}

void playLockedClick() {
    tellMainCamera("LockedClick");
}

}  // namespace game
