#include "game/level/spawn_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"

namespace game {

namespace {

std::optional<float> barrierX(const std::vector<EnemyWave>& waves, size_t wave) {
    if (wave >= waves.size()) return std::nullopt;
    const qv::BoxCollider* barrier = waves[wave].AreaCollider.get();
    if (!barrier) return std::nullopt;
    return barrier->bounds().center.x;
}

}  // namespace

qv::Bounds waveSpawnArea(const qv::Bounds& stage, const std::vector<EnemyWave>& waves, size_t wave,
                         float startX) {
    float lo = stage.min().x, hi = stage.max().x;
    const std::optional<float> ahead = barrierX(waves, wave);
    const std::optional<float> behind = wave > 0 ? barrierX(waves, wave - 1) : std::nullopt;
    // The side of the barriers the level starts on: the area lies on that side of its own
    // barrier and on the far side of the one before it.
    const float reference = ahead ? *ahead : behind ? *behind : startX;
    const bool startAbove = startX >= reference;
    if (ahead) {
        if (startAbove)
            lo = std::max(lo, *ahead + kBarrierClearance);
        else
            hi = std::min(hi, *ahead - kBarrierClearance);
    }
    if (behind) {
        if (startAbove)
            hi = std::min(hi, *behind - kBarrierClearance);
        else
            lo = std::max(lo, *behind + kBarrierClearance);
    }
    // Barriers closer together than their clearance: the middle of the gap.
    if (lo > hi) lo = hi = (lo + hi) / 2;
    return qv::Bounds::fromMinMax({lo, stage.min().y, stage.min().z},
                                  {hi, stage.max().y, stage.max().z});
}

qv::Vec3 placeOnFloor(qv::Vec3 point, const qv::Bounds& area, float playerX) {
    const float lo = area.min().x, hi = area.max().x;
    float x = qv::mathf::clamp(point.x, lo, hi);
    if (std::fabs(x - playerX) < kPlayerClearance) {
        const float mirrored = qv::mathf::clamp(2 * playerX - point.x, lo, hi);
        if (std::fabs(mirrored - playerX) > std::fabs(x - playerX)) x = mirrored;
    }
    return {x, area.center.y, qv::mathf::clamp(point.z, area.min().z, area.max().z)};
}

}  // namespace game
