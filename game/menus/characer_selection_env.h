#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The menu's 3D stage (tagged "characters"): one model per fighter, indexed by number.
class characer_selection_env : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> characters;

    void make_charater_on(int id);
    void make_allcharater_off();

    // The stage in the running scene, or null.
    static characer_selection_env* find(qv::Runtime& rt);

    static void describe(qv::TypeBuilder<characer_selection_env>& t);
};

}  // namespace game
