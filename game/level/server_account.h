#pragma once
#include "engine/core/runtime.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

// The cross-promotion feed on the object tagged "ads_obj" (null without one): its account
// name prefixes every analytics event of the level.
Get_Data_From_Server* findServerScript(const qv::Runtime& rt);

}  // namespace game
