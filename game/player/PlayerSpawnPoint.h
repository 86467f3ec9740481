#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Marks where a player may be placed in a scene.
class PlayerSpawnPoint : public qv::Behaviour {
  public:
    qv::TemplateRef defaultPlayerPrefab;

    static void describe(qv::TypeBuilder<PlayerSpawnPoint>& t);
};

}  // namespace game
