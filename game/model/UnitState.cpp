/*
 * Describes the unit's marker objects, animator and current state, so that they can be set from
 * data and reached by name.
 */
#include "game/model/UnitState.h"

namespace game {

void UnitState::describe(qv::TypeBuilder<UnitState>& t) {
    t.base<qv::Behaviour>();
    t.field("points_For_enemy", &UnitState::points_For_enemy)
        .field("point_for_Grab", &UnitState::point_for_Grab)
        .field("move_Position", &UnitState::move_Position)
        .field("Pos_For_Enemy_Magic_Kick", &UnitState::Pos_For_Enemy_Magic_Kick)
        .field("Player_Animator", &UnitState::Player_Animator)
        .field("Back_Wall_Pos", &UnitState::Back_Wall_Pos)
        .field("Front_Wall_Pos", &UnitState::Front_Wall_Pos)
        .field("currentState", &UnitState::currentState);
    // Described as a method as well, so a caller without this header can change the state through
    // callDescribed.
    t.method("SetState", &UnitState::SetState);
}

}  // namespace game
