/*
 * Swings the player's body from a spring joint whose anchor is renewed by a ray cast each frame.
 * start_rope adds the joint and sets rooped; from then on update re-aims it through StartGrapple
 * and lateUpdate draws the line. endrope clears rooped alone, which stops the aiming and drawing
 * but leaves the joint on the body, and StopGrapple is what destroys it. The joint and rooped are
 * therefore separate states, and drawing needs both.
 */
#include "game/level/GrapplingHook.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/line_renderer.h"

namespace game {

void GrapplingHook::update() {
    if (rooped) StartGrapple();
}

void GrapplingHook::lateUpdate() {
    DrawRope();
}

void GrapplingHook::start_rope() {
    qv::Transform* body = player.get();
    if (!body) return;
    // A release that came first is used up here: this call puts no rope out, and the next one
    // works as usual.
    if (letGoBeforeRope_) {
        letGoBeforeRope_ = false;
        return;
    }
    // A second start keeps the one joint rather than hanging the body from two.
    if (!joint)
        joint = qv::Ref<qv::SpringJoint>(body->gameObject()->addComponent<qv::SpringJoint>());
    rooped = true;
}

void GrapplingHook::endrope() {
    rooped = false;
}

void GrapplingHook::StartGrapple() {
    const qv::Transform* aim = Raycast_Shooting_point.get();
    if (!aim) return;
    const auto hit = qv::PhysicsWorld::of(runtime()).raycast(
        aim->position(), aim->forward(), maxDistance, static_cast<uint32_t>(whatIsGrappleable));
    // Aiming at nothing keeps the last attachment.
    if (!hit) return;
    grapplePoint = hit->point;
    if (qv::SpringJoint* j = joint.get()) {
        j->autoConfigureConnectedAnchor = false;
        j->connectedAnchor = grapplePoint;
        const float d = player ? qv::Vec3::distance(player->position(), grapplePoint) : 0.0f;
        // Taken from the current distance on every hit, so the limits follow the body: at a
        // distance of 8.5 the maximum is 10 and the minimum 850.
        j->maxDistance = d / 0.85f;
        // Above the maximum, so the joint holds like a rope.
        j->minDistance = d / 0.01f;
        j->spring = 4.5f;
        j->damper = 7;
        j->massScale = 4.5f;
    }
    // StopGrapple sets the count to 0, and DrawRope draws nothing below two points, so after a
    // release the line stays away until a new ray hits.
    if (qv::LineRenderer* line = lr.get()) line->setPositionCount(3);
    if (gunTip) currentGrapplePosition = gunTip->position();
}

void GrapplingHook::DrawRope() {
    if (!joint || !rooped) return;
    currentGrapplePosition =
        qv::Vec3::lerp(currentGrapplePosition, grapplePoint, 8 * runtime().time().deltaTime);
    qv::LineRenderer* line = lr.get();
    if (!line || line->positionCount() < 2) return;
    if (Raycast_Shooting_point) line->setPosition(0, Raycast_Shooting_point->position());
    line->setPosition(1, grapplePoint);
    // The third point sits on the second, so the rope is one straight piece.
    if (line->positionCount() > 2) line->setPosition(2, grapplePoint);
}

void GrapplingHook::StopGrapple() {
    // Has to be read before the joint is cleared below. It is true only when there was no rope to
    // let go of; taken afterwards, it would be true on every release and the next start_rope would
    // be swallowed.
    letGoBeforeRope_ = !joint;
    rooped = false;
    if (qv::LineRenderer* line = lr.get()) line->setPositionCount(0);
    if (qv::SpringJoint* j = joint.get()) runtime().destroy(j);
    // Clearing the reference makes IsGrappling false at once and lets the next start_rope add a
    // new joint.
    joint = {};
}

bool GrapplingHook::IsGrappling() const {
    return static_cast<bool>(joint);
}

void GrapplingHook::describe(qv::TypeBuilder<GrapplingHook>& t) {
    t.base<qv::Behaviour>();
    t.field("lr", &GrapplingHook::lr)
        .field("gunTip", &GrapplingHook::gunTip)
        .field("Raycast_Shooting_point", &GrapplingHook::Raycast_Shooting_point)
        .field("player", &GrapplingHook::player)
        .field("whatIsGrappleable", &GrapplingHook::whatIsGrappleable)
        .field("maxDistance", &GrapplingHook::maxDistance)
        .field("grapplePoint", &GrapplingHook::grapplePoint)
        .field("currentGrapplePosition", &GrapplingHook::currentGrapplePosition)
        .field("joint", &GrapplingHook::joint)
        .field("rooped", &GrapplingHook::rooped)
        .field("spring", &GrapplingHook::spring)
        .field("damper", &GrapplingHook::damper)
        .field("massScale", &GrapplingHook::massScale)
        .field("amin", &GrapplingHook::amin)
        .field("Rigid", &GrapplingHook::Rigid);
    t.method("start_rope", &GrapplingHook::start_rope)
        .method("endrope", &GrapplingHook::endrope)
        .method("StartGrapple", &GrapplingHook::StartGrapple)
        .method("StopGrapple", &GrapplingHook::StopGrapple)
        .method("DrawRope", &GrapplingHook::DrawRope);
}

}  // namespace game
