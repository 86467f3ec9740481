#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/model/UNITSTATE.h"

namespace game {

// The player's state, with the marker objects of the player's template that enemies and
// special moves place units at.
class UnitState : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> points_For_enemy;
    qv::Ref<qv::GameObject> point_for_Grab;
    qv::Ref<qv::GameObject> move_Position;
    qv::Ref<qv::GameObject> Pos_For_Enemy_Magic_Kick;
    qv::Ref<qv::Animator> Player_Animator;
    qv::Ref<qv::GameObject> Back_Wall_Pos;
    qv::Ref<qv::GameObject> Front_Wall_Pos;
    UNITSTATE currentState = UNITSTATE::IDLE;

    void SetState(UNITSTATE state) { currentState = state; }

    static void describe(qv::TypeBuilder<UnitState>& t);
};

}  // namespace game
