/*
 * Caches both renderers at start, then each frame sets the line's length to the distance to the
 * target and turns the object towards it. Without a target the line keeps its last shape.
 */
#include "game/level/LineRenderControl.h"

#include "engine/render/line_renderer.h"

namespace game {

void LineRenderControl::start() {
    lR = qv::Ref<qv::LineRenderer>(getComponent<qv::LineRenderer>());
    rend = qv::Ref<qv::Renderer>(getComponent<qv::Renderer>());
}

void LineRenderControl::update() {
    qv::GameObject* to = target.get();
    if (!to) return;
    const float d = qv::Vec3::distance(transform()->position(), to->transform()->position());
    if (qv::LineRenderer* line = lR.get()) {
        // Index 1 needs at least two points. A target 5 units away puts the far end at (0, 0, 5).
        if (line->positionCount() < 2) line->setPositionCount(2);
        // In the line's own space its far end lies straight ahead.
        line->setPosition(1, {0, 0, d});
    }
    if (qv::Renderer* r = rend.get()) r->material = mat;
    transform()->lookAt(*to->transform());
}

void LineRenderControl::describe(qv::TypeBuilder<LineRenderControl>& t) {
    t.base<qv::Behaviour>();
    t.field("target", &LineRenderControl::target)
        .field("mat", &LineRenderControl::mat)
        .field("lR", &LineRenderControl::lR)
        .field("rend", &LineRenderControl::rend);
}

}  // namespace game
