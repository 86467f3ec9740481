#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace game {

// The cross-promotion feed on the object tagged "ads_obj" (null without one): its account
// name prefixes every analytics event of the level.
qv::Component* findServerScript(const qv::Runtime& rt);
std::string accountName(qv::Component& serverScript);

}  // namespace game
