/*
 * Tilts and lifts the camera's mount as the screen gets narrower, by a share from 0 to 1 worked
 * out from the aspect ratio.
 */
#include "game/level/tall_screen_framing.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"

namespace game {

float tall_screen_framing::shareFor(float aspect) const {
    // Equal or reversed limits would make the division below meaningless, so the share becomes a
    // plain step at noTiltAspect.
    if (noTiltAspect <= fullTiltAspect) return aspect < noTiltAspect ? 1.0f : 0.0f;
    // With limits of 1.0 and 0.5, an aspect of 0.75 gives 0.25 / 0.5, a share of one half.
    return qv::mathf::clamp01((noTiltAspect - aspect) / (noTiltAspect - fullTiltAspect));
}

void tall_screen_framing::lateUpdate() {
    const auto* camera = gameObject()->getComponentInChildren<qv::Camera>();
    if (!camera) return;
    const float share = shareFor(camera->aspect());
    // Set only on a change: the mount stays untouched on a landscape screen.
    if (share == applied_) return;
    applied_ = share;
    // Position and rotation are replaced, not added to. New tilt or lift values show only once the
    // share changes.
    transform()->setLocalPosition({0, liftUnits * share, 0});
    transform()->setLocalRotation(qv::Quat::euler(tiltDegrees * share, 0, 0));
}

void tall_screen_framing::describe(qv::TypeBuilder<tall_screen_framing>& t) {
    t.base<qv::Behaviour>();
    t.field("tiltDegrees", &tall_screen_framing::tiltDegrees)
        .field("liftUnits", &tall_screen_framing::liftUnits)
        .field("fullTiltAspect", &tall_screen_framing::fullTiltAspect)
        .field("noTiltAspect", &tall_screen_framing::noTiltAspect);
}

}  // namespace game
