/*
 * Loads both volumes into class-wide state on awake, storing 0.5 for a key that has none yet;
 * value mirrors the music volume alone.
 */
#include "game/level/GameManager1.h"

#include <string_view>

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"

namespace game {

namespace {

constexpr float kSeedVolume = 0.5f;

// The stored volume, seeding it first when absent.
float seededVolume(qv::Prefs& prefs, std::string_view key) {
    // A false result means the key was already there, so a stored volume, 0 included, is kept.
    if (!prefs.seedFloat(key, kSeedVolume)) return prefs.getFloat(key, kSeedVolume);
    return kSeedVolume;
}

}  // namespace

void GameManager1::awake() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    value = seededVolume(prefs, "music_value");
    music_volume = value;
    sound_volume = seededVolume(prefs, "sound_value");
}

void GameManager1::describe(qv::TypeBuilder<GameManager1>& t) {
    t.base<qv::Behaviour>();
    t.field("value", &GameManager1::value);
}

}  // namespace game
