#include "game/model/interface_sounds.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

// The interface-sound component on the main camera plays them.
void playClick() {
    if (qv::Camera* camera = qv::Camera::main()) camera->gameObject()->sendMessage("Click");
}

void playLockedClick() {
    if (qv::Camera* camera = qv::Camera::main()) camera->gameObject()->sendMessage("LockedClick");
}

}  // namespace game
