#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "game/level/EnemyWave.h"

namespace game {

// How far spawned enemies keep from a barrier's centre line (half its width and a body's).
inline constexpr float kBarrierClearance = 1.0f;
// How close to the player a spawned enemy may appear along the stage.
inline constexpr float kPlayerClearance = 2.0f;

// The floor a wave's enemies may appear on: the stage's walkable bounds cut to the wave's
// area, between its barrier and the one before it (or the stage's end on the side where the
// level starts, `startX`, for the first wave), kept clear of both barriers.
qv::Bounds waveSpawnArea(const qv::Bounds& stage, const std::vector<EnemyWave>& waves, size_t wave,
                         float startX);

// A spawn point moved onto that floor: along the stage inside the area, on whichever side of
// the player leaves more room when it would land on them; in depth inside the area; at the
// floor's height.
qv::Vec3 placeOnFloor(qv::Vec3 point, const qv::Bounds& area, float playerX);

}  // namespace game
