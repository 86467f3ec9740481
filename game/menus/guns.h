#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// One weapon's locked or owned look; weapon 1 is owned from the start.
class guns : public qv::Behaviour {
  public:
    int this_weapon_no = 1;
    std::string weapon_string;
    qv::Ref<qv::GameObject> locked_obj;
    qv::Ref<qv::GameObject> unlocked_obj;

    void awake() override;
    void onEnable() override;

    static void describe(qv::TypeBuilder<guns>& t);
};

}  // namespace game
