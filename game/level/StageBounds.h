#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/bounds.h"

namespace game {

// Where units can stand on the stage, as its content states it: the floor's top and the
// stretch of it between the start and end walls and inside the depth walls, in the stage's
// own space. Enemies are spawned inside it.
class StageBounds : public qv::Behaviour {
  public:
    float minX = 0;
    float maxX = 0;
    float minZ = 0;
    float maxZ = 0;
    float floorY = 0;

    // The same in world space, flat at the floor's top (a stage is moved, never turned).
    qv::Bounds walkable() const;

    static void describe(qv::TypeBuilder<StageBounds>& t);
};

}  // namespace game
