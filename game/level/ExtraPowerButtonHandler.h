#pragma once
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/level/power_button_gate.h"

namespace game {

// Gates a finishing power: usable only against a lone living enemy on screen, away from the
// area's barriers.
class ExtraPowerButtonHandler : public power_button_gate {
  public:
    qv::Ref<qv::GameObject> mesh;

    bool IS_One_Enemy_In_Scene();

    static void describe(qv::TypeBuilder<ExtraPowerButtonHandler>& t);

  protected:
    bool allowed() override { return IS_One_Enemy_In_Scene(); }
};

}  // namespace game
