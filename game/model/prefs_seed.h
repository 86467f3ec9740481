#pragma once
#include <string_view>

#include "engine/services/prefs.h"

namespace game {

// Seeding writes a stored value only when its key is absent, so the first writer's value
// stays; it is the store's first default (Prefs::seedInt), kept without a commit of its own.
// Each returns true when this call wrote.
bool seedInt(qv::Prefs& prefs, std::string_view key, int value);
bool seedFloat(qv::Prefs& prefs, std::string_view key, float value);
bool seedString(qv::Prefs& prefs, std::string_view key, std::string_view value);

}  // namespace game
