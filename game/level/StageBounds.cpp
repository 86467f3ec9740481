/*
 * Turns the stage's authored limits into a world-space box by adding the object's position.
 */
#include "game/level/StageBounds.h"

#include "engine/core/transform.h"

namespace game {

qv::Bounds StageBounds::walkable() const {
    // Rotation and scale are ignored: at x = 10, limits of -4 and 6 become 6 and 16.
    const qv::Vec3 at = transform()->position();
    return qv::Bounds::fromMinMax(at + qv::Vec3{minX, floorY, minZ},
                                  at + qv::Vec3{maxX, floorY, maxZ});
}

void StageBounds::describe(qv::TypeBuilder<StageBounds>& t) {
    t.base<qv::Behaviour>();
    t.field("minX", &StageBounds::minX)
        .field("maxX", &StageBounds::maxX)
        .field("minZ", &StageBounds::minZ)
        .field("maxZ", &StageBounds::maxZ)
        .field("floorY", &StageBounds::floorY);
}

}  // namespace game
