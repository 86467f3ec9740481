/*
 * Turns a facing into numbers and back: the enumerators' own values serve as signs, so renumbering
 * them would change facingRotation and frontX.
 */
#include "game/model/DIRECTION.h"

namespace game {

float facingSign(DIRECTION d) {
    return static_cast<float>(static_cast<int>(d));
}

DIRECTION oppositeFacing(DIRECTION d) {
    return d == DIRECTION::Left ? DIRECTION::Right : DIRECTION::Left;
}

qv::Quat facingRotation(DIRECTION d) {
    return qv::Quat::lookRotation(qv::Vec3::forward() * -facingSign(d));
}

float frontX(float x, DIRECTION d, float distance) {
    return x + facingSign(d) * distance;
}

// Zero input gives Left.
DIRECTION facingForInput(float inputX) {
    return inputX > 0 ? DIRECTION::Right : DIRECTION::Left;
}

}  // namespace game
