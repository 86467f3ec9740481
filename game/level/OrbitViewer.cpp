/*
 * Circles a stored centre point: aimAt sets the centre and the starting position, and update turns
 * the viewer around it while orbiting is enabled.
 */
#include "game/level/OrbitViewer.h"

#include "engine/core/runtime.h"
#include "engine/math/quat.h"

namespace game {

void OrbitViewer::SetTransform(qv::Transform* t) {
    OrbitEnabled = true;
    // Choosing the same target again resumes the orbit from the current position instead of
    // jumping back to the start.
    if (t == Target.get()) return;
    Target = t;
    if (t) aimAt(*t);
}

void OrbitViewer::aimAt(qv::Transform& t) {
    TargetPos = t.position() + Offset;
    transform()->setPosition(TargetPos + qv::Vec3{0, 0, distance});
}

void OrbitViewer::update() {
    if (!OrbitEnabled) return;
    // A target authored in the scene has no centre yet; taking it from the target keeps the
    // viewer from circling the world's origin.
    if (TargetPos == qv::Vec3::zero())
        if (qv::Transform* t = Target.get()) aimAt(*t);
    // Scaling by frame time keeps the pace independent of frame rate: 20 degrees per second over
    // 0.05 s gives 1 degree.
    const qv::Quat turn = qv::Quat::angleAxis(Speed * runtime().time().deltaTime, qv::Vec3::up());
    qv::Transform* self = transform();
    // Only the offset from the centre is rotated, so the radius stays constant.
    self->setPosition(TargetPos + turn * (self->position() - TargetPos));
    self->setRotation(turn * self->rotation());
    self->lookAt(TargetPos);
}

void OrbitViewer::describe(qv::TypeBuilder<OrbitViewer>& t) {
    t.base<qv::Behaviour>();
    t.field("Offset", &OrbitViewer::Offset)
        .field("Target", &OrbitViewer::Target)
        .field("distance", &OrbitViewer::distance)
        .field("Speed", &OrbitViewer::Speed)
        .field("OrbitEnabled", &OrbitViewer::OrbitEnabled)
        .field("TargetPos", &OrbitViewer::TargetPos);
    t.method("SetTransform", &OrbitViewer::SetTransform);
}

}  // namespace game
