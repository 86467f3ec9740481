#include "game/game_types.h"

#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "game/model/model_types.h"

namespace game {

void registerGameTypes() {
    qv::registerCoreTypes();
    qv::registerAudioTypes();
    registerModelTypes();
}

}  // namespace game
