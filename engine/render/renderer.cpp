/*
 * Describes the fields shared by renderers, tests visibility against the active cameras and picks
 * the drawing colour.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace qv {

void Renderer::describe(TypeBuilder<Renderer>& t) {
    t.base<Behaviour>();
    t.field("material", &Renderer::material)
        .field("color", &Renderer::color)
        .field("overrideColor", &Renderer::overrideColor);
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    // Computed once, outside the loop, as the same box is tested against each camera.
    Bounds box = bounds();
    for (Camera* c : RenderSystem::of(gameObject()->runtime()).activeCameras())
        if (c->canSee(box)) return true;
    return false;
}

Color Renderer::effectiveColor(const Material* resolved) const {
    // Reads as (overrideColor || !resolved) ? color : resolved->color, so a null material is not
    // dereferenced.
    return overrideColor || !resolved ? color : resolved->color;
}

}  // namespace qv
