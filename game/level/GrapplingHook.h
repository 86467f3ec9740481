#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace qv {
class Animator;
class LineRenderer;
class Rigidbody;
class SpringJoint;
}  // namespace qv

namespace game {

// The rope of the player's "Fly" move: while it is out, a ray from the hand renews the spring
// joint that swings the player body from where the ray lands, and a line draws it. The fly
// animation's events put the rope out (start_rope) and end it (endrope); the Fly button's
// release lets go of it (StopGrapple).
class GrapplingHook : public qv::Behaviour {
  public:
    qv::Ref<qv::LineRenderer> lr;
    qv::Ref<qv::Transform> gunTip;
    qv::Ref<qv::Transform> Raycast_Shooting_point;
    qv::Ref<qv::Transform> player;
    int whatIsGrappleable = 0;  // layer mask
    float maxDistance = 100;
    qv::Vec3 grapplePoint;
    qv::Vec3 currentGrapplePosition;
    qv::Ref<qv::SpringJoint> joint;
    bool rooped = false;
    // Authored, but the joint takes fixed values of its own.
    float spring = 10;
    float damper = 5;
    float massScale = 5;
    qv::Ref<qv::Animator> amin;
    qv::Ref<qv::Rigidbody> Rigid;

    void update() override;
    void lateUpdate() override;

    void start_rope();
    void endrope();
    void StartGrapple();
    void StopGrapple();
    void DrawRope();
    bool IsGrappling() const;
    qv::Vec3 GetGrapplePoint() const { return grapplePoint; }

    static void describe(qv::TypeBuilder<GrapplingHook>& t);

  private:
    // The Fly button was let go before this swing's rope went out (a quick tap): the rope
    // then stays in, or it would hold the player until the next release.
    bool letGoBeforeRope_ = false;
};

}  // namespace game
