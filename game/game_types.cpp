#include "game/game_types.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/render/render_types.h"
#include "game/model/model_types.h"

namespace game {

void registerGameTypes() {
    qv::registerCoreTypes();
    qv::registerAudioTypes();
    qv::registerAnimTypes();
    qv::registerRenderTypes();
    registerModelTypes();
}

}  // namespace game
