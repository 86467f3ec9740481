#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// Level selection as one fixed list: element i of each list is level i (element 0 unused);
// a level shows its locked look until it is unlocked. GiveLevelNo numbers the buttons.
class level_selection_locking : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> unlocked_levels;
    std::vector<qv::Ref<qv::GameObject>> locked_levels;
    int levels_unlocked = 1;
    int mission_selected = 0;

    void onEnable() override;

    static void describe(qv::TypeBuilder<level_selection_locking>& t);
};

}  // namespace game
