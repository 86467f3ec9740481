#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// One fighter's locked or owned look; fighter 1 is owned from the start.
class characters_lock_unlock : public qv::Behaviour {
  public:
    int this_character_no = 1;
    std::string character_string;
    qv::Ref<qv::GameObject> locked_obj;
    qv::Ref<qv::GameObject> unlocked_obj;

    void awake() override;
    void onEnable() override;

    static void describe(qv::TypeBuilder<characters_lock_unlock>& t);
};

}  // namespace game
