#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// A list of enemy templates kept in a scene; it does nothing by itself.
class enemy_spawner : public qv::Behaviour {
  public:
    std::vector<qv::TemplateRef> enemies_prefabs;

    static void describe(qv::TypeBuilder<enemy_spawner>& t);
};

}  // namespace game
