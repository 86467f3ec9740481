#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"

namespace game {

// On a unit that carries an item: when it dies the item appears above it and is tossed up.
class SpawnItemOnDestroy : public qv::Behaviour {
  public:
    qv::TemplateRef itemToSpawn;
    qv::Vec3 SpawnOffset{0, 1.5f, 0};
    float spawnUpForce = 5;

    // Received as the "Death" message.
    void Death();

    static void describe(qv::TypeBuilder<SpawnItemOnDestroy>& t);

  private:
    qv::Routine toss(qv::Ref<qv::GameObject> item);
};

}  // namespace game
