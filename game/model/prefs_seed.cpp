/*
 * Passes each seeding call straight to the preferences store and returns the store's answer, which
 * tells whether this call wrote the value.
 */
#include "game/model/prefs_seed.h"

namespace game {

bool seedInt(qv::Prefs& prefs, std::string_view key, int value) {
    return prefs.seedInt(key, value);
}

bool seedFloat(qv::Prefs& prefs, std::string_view key, float value) {
    return prefs.seedFloat(key, value);
}

bool seedString(qv::Prefs& prefs, std::string_view key, std::string_view value) {
    return prefs.seedString(key, value);
}

}  // namespace game
