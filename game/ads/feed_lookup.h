#pragma once
#include "engine/core/runtime.h"

namespace game {

class Get_Data_From_Server;

// The feed on the resident object tagged "ads_obj"; null without one.
Get_Data_From_Server* findFeed(const qv::Runtime& rt);

// True when the promotions may show: the device is online and a feed with a configured
// server exists. Without a configured feed nothing promotes anything.
bool promotionsCanShow(qv::Runtime& rt);

}  // namespace game
