#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"

namespace qv {

class Camera;
class Runtime;

// Knows the runtime's cameras, for the main camera, the camera list and visibility.
class RenderSystem : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Render;
    explicit RenderSystem(Runtime&) {}
    static RenderSystem& of(Runtime& rt);

    void addCamera(Camera& camera) { cameras_.emplace_back(&camera); }
    // Active and enabled cameras, in the order they woke.
    std::vector<Camera*> activeCameras();

  private:
    std::vector<Ref<Camera>> cameras_;
};

}  // namespace qv
