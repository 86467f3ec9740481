/*
 * Turns vertical mouse movement into the object's pitch. update adds the scaled axis to rotationY,
 * clamps it and writes it to the transform, keeping the yaw it finds and setting roll to 0. The
 * angle lives in rotationY and is not read back from the transform, so what dorecoil adds carries
 * into the next update.
 */
#include "game/level/camerarotate.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/input.h"

namespace game {

void camerarotate::update() {
    const qv::Input& input = qv::Input::of(runtime());
    const float dt = runtime().time().deltaTime;
    sensitivityY = input.getKey("Aim") ? aimSens : normalSens;
    // With the default settings, an axis of 1 over a 0.02 s frame adds 1 * 6 * 0.5 * 0.02 * 1 =
    // 0.06 degrees.
    rotationY += input.getAxis("Mouse Y") * sensitivityY * smooth * dt * speed;
    rotationY = qv::mathf::clamp(rotationY, minimumY, maximumY);
    const float yaw = transform()->localEulerAngles().y;
    transform()->setLocalEulerAngles({-rotationY, yaw, 0});
}

void camerarotate::dorecoil(float recoil) {
    // A recoil of 5 in a 0.02 s frame adds 2 degrees.
    rotationY += runtime().time().deltaTime * recoil * 20;
}

void camerarotate::describe(qv::TypeBuilder<camerarotate>& t) {
    t.base<qv::Behaviour>();
    t.field("sensitivityY", &camerarotate::sensitivityY)
        .field("minimumY", &camerarotate::minimumY)
        .field("maximumY", &camerarotate::maximumY)
        .field("rotationY", &camerarotate::rotationY)
        .field("aimSens", &camerarotate::aimSens)
        .field("normalSens", &camerarotate::normalSens)
        .field("speed", &camerarotate::speed)
        .field("smooth", &camerarotate::smooth);
    t.method("dorecoil", &camerarotate::dorecoil);
}

}  // namespace game
