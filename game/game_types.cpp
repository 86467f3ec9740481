#include "game/game_types.h"

#include "engine/core/core_types.h"

namespace game {

void registerGameTypes() { qv::registerCoreTypes(); }

}  // namespace game
