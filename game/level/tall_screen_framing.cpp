#include "game/level/tall_screen_framing.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"

namespace game {

float tall_screen_framing::tiltFor(float aspect) const {
    if (noTiltAspect <= fullTiltAspect) return aspect < noTiltAspect ? tiltDegrees : 0.0f;
    const float t = (noTiltAspect - aspect) / (noTiltAspect - fullTiltAspect);
    return tiltDegrees * qv::mathf::clamp01(t);
}

void tall_screen_framing::lateUpdate() {
    const auto* camera = gameObject()->getComponent<qv::Camera>();
    if (!camera) return;
    const float tilt = tiltFor(camera->aspect());
    // Set only on a change: the camera's transform stays untouched on a landscape screen.
    if (tilt == applied_) return;
    applied_ = tilt;
    transform()->setLocalRotation(qv::Quat::euler(tilt, 0, 0));
}

void tall_screen_framing::describe(qv::TypeBuilder<tall_screen_framing>& t) {
    t.base<qv::Behaviour>();
    t.field("tiltDegrees", &tall_screen_framing::tiltDegrees)
        .field("fullTiltAspect", &tall_screen_framing::fullTiltAspect)
        .field("noTiltAspect", &tall_screen_framing::noTiltAspect);
}

}  // namespace game
