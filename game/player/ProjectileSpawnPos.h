#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Marks, under a held weapon's model, where its projectiles start.
class ProjectileSpawnPos : public qv::Behaviour {
  public:
    static void describe(qv::TypeBuilder<ProjectileSpawnPos>& t) { t.base<qv::Behaviour>(); }
};

}  // namespace game
