#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace qv {

class Rigidbody;

// Pulls the rigid body on its object towards a point: the connected body's anchor, or a
// fixed world point without a connected body. Within minDistance..maxDistance the spring
// rests; outside it pulls (or pushes) with `spring` per metre, damped by `damper` per metre
// per second. A minimum above the maximum is ignored, so the joint holds like a rope.
class SpringJoint : public Component {
  public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor;           // in this object's space
    Vec3 connectedAnchor;  // in the connected body's space, or the world without one
    // On: the connected anchor is placed where the anchor is when the joint first acts.
    bool autoConfigureConnectedAnchor = true;
    float spring = 10;
    float damper = 0.2f;
    float minDistance = 0;
    float maxDistance = 0;
    // Distances this close to a limit count as inside it.
    float tolerance = 0.025f;
    // Scales of the two bodies' inverse masses while the joint acts.
    float massScale = 1;
    float connectedMassScale = 1;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<SpringJoint>& t);

  private:
    friend class PhysicsWorld;
    bool anchorConfigured_ = false;
    bool reportedMissingBody_ = false;
};

}  // namespace qv
