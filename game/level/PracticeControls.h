#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/level/Level_Type.h"

namespace game {

// A practice stage's control set: when it starts, the player takes the level type's weapon
// (as the level start would for that type) and the type's buttons replace the fighting ones.
class PracticeControls : public qv::Behaviour {
  public:
    Level_Type levelType = Level_Type::Fighting;
    qv::Ref<qv::GameObject> FightButtons;
    qv::Ref<qv::GameObject> Controls;

    void start() override;

    static void describe(qv::TypeBuilder<PracticeControls>& t);
};

}  // namespace game
