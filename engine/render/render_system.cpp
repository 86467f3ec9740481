/*
 * Creates the camera system on first request and lists the cameras that are active and enabled.
 */
#include "engine/render/render_system.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace qv {

RenderSystem& RenderSystem::of(Runtime& rt) {
    if (auto* s = rt.system<RenderSystem>()) return *s;
    return rt.addSystem<RenderSystem>(rt);
}

std::vector<Camera*> RenderSystem::activeCameras() {
    // Drops references that have gone null, so the loop below can dereference each one.
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
    std::vector<Camera*> out;
    for (auto& c : cameras_)
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

}  // namespace qv
