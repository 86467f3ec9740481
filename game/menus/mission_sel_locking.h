#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The mission buttons: mission i opens once i whole missions of levels are unlocked.
class mission_sel_locking : public qv::Behaviour {
  public:
    int levels_unlocked = 1;
    std::vector<qv::Ref<qv::GameObject>> mission_locked;
    std::vector<qv::Ref<qv::GameObject>> mission_unlocked;

    void onEnable() override;

    static void describe(qv::TypeBuilder<mission_sel_locking>& t);
};

}  // namespace game
