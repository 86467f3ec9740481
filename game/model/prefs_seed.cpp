#include "game/model/prefs_seed.h"

namespace game {

bool seedInt(qv::Prefs& prefs, std::string_view key, int value) {
    if (prefs.hasKey(key)) return false;
    prefs.setInt(key, value);
    return true;
}

bool seedFloat(qv::Prefs& prefs, std::string_view key, float value) {
    if (prefs.hasKey(key)) return false;
    prefs.setFloat(key, value);
    return true;
}

bool seedString(qv::Prefs& prefs, std::string_view key, std::string_view value) {
    if (prefs.hasKey(key)) return false;
    prefs.setString(key, value);
    return true;
}

}  // namespace game
