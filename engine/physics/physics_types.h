#pragma once

namespace qv {

// Registers the rigid body, the colliders and the joints (idempotent).
void registerPhysicsTypes();

}  // namespace qv
