/*
 * Holds one class-wide sky material, which the setter replaces and the getter returns by value.
 */
#include "engine/render/render_settings.h"

#include "engine/core/class_state.h"

namespace qv {

namespace {
ClassWide<MaterialRef> sky;
}  // namespace

MaterialRef RenderSettings::skybox() {
    return sky;
}
void RenderSettings::setSkybox(MaterialRef material) {
    sky = std::move(material);
}

}  // namespace qv
