#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace qv {

class Rigidbody;

// A ragdoll joint, kept as data: which body a limb hangs from and its axes. The physics step
// does not act on it; the ragdoll switch adds and removes these.
class CharacterJoint : public Component {
  public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor;
    Vec3 axis{1, 0, 0};
    Vec3 swingAxis{0, 1, 0};

    static void describe(TypeBuilder<CharacterJoint>& t);
};

}  // namespace qv
