#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// A power effect's kill zone: every physics step, each living enemy inside its trigger that
// is drawn on screen dies. Enemies off screen are spared.
class ParticalCOntroller : public qv::Behaviour {
  public:
    void onTriggerStay(qv::Collider& other) override;

    static void describe(qv::TypeBuilder<ParticalCOntroller>& t);
};

}  // namespace game
