#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class EnemyWave_System;

// The trigger volume of an area: the player walking in brings the wave's opening batch and
// starts whatever the area shows on entry.
class AreaColliderTrigger : public qv::Behaviour {
  public:
    qv::Ref<EnemyWave_System> Wave_System;

    void start() override;
    void onTriggerEnter(qv::Collider& other) override;

    static void describe(qv::TypeBuilder<AreaColliderTrigger>& t);
};

}  // namespace game
