#include "game/model/DIRECTION.h"

namespace game {

qv::Quat facingRotation(DIRECTION d) {
    return qv::Quat::lookRotation(qv::Vec3::forward() * -static_cast<float>(static_cast<int>(d)));
}

float frontX(float x, DIRECTION d, float distance) {
    return x + static_cast<float>(static_cast<int>(d)) * distance;
}

DIRECTION facingForInput(float inputX) {
    return inputX > 0 ? DIRECTION::Right : DIRECTION::Left;
}

}  // namespace game
