#pragma once
#include <string>

#include "app/desktop/draw_list.h"
#include "app/desktop/multisample_target.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/ui_renderer.h"

namespace app {

// Draws a whole frame: every camera's view in depth order, then the widgets on top.
class FrameRenderer {
  public:
    // With `samples` above 0 the views are drawn with that many samples a pixel (as many as
    // the driver offers) for smooth edges.
    bool init(int samples, std::string& error);
    void draw(const Frame& frame, int width, int height);
    UiRenderer& ui() { return ui_; }
    // The samples the views really get (0: none).
    int samples() const { return smooth_.samples(); }

  private:
    SceneRenderer scene_;
    UiRenderer ui_;
    MultisampleTarget smooth_;
};

}  // namespace app
