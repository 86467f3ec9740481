#pragma once
#include <cstdint>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace game {

// A unit's horizontal facing: the sign of the world x axis it faces (Left looks toward +x).
enum class DIRECTION : int32_t { Right = -1, Left = 1, Up = 2, Down = -2 };

// The sign of the world x axis a unit facing `d` looks along: +1 for Left, -1 for Right.
float facingSign(DIRECTION d);
// The other horizontal facing.
DIRECTION oppositeFacing(DIRECTION d);
// The rotation that makes a unit face `d`: its forward axis looks along (0, 0, -d).
qv::Quat facingRotation(DIRECTION d);
// World x of a point `distance` in front of a unit at `x` facing `d`.
float frontX(float x, DIRECTION d, float distance);
// The facing a horizontal input gives: input to the right faces Right (toward -x).
DIRECTION facingForInput(float inputX);

}  // namespace game
