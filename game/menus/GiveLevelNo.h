#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// Numbers the fixed level list's buttons 1, 2, 3 … in order: every label of a button that still
// reads "1" gets the next number, once over the unlocked looks and once over the locked ones.
class GiveLevelNo : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> LockUnLock;
    int count = 1;
    std::vector<qv::Ref<qv::GameObject>> Characters;

    void onEnable() override;

    static void describe(qv::TypeBuilder<GiveLevelNo>& t);

  private:
    void numberLabels(const std::vector<qv::Ref<qv::GameObject>>& buttons);
};

}  // namespace game
