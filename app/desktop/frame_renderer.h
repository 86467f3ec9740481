#pragma once
#include <string>

#include "app/desktop/draw_list.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/ui_renderer.h"

namespace app {

// Draws a whole frame: every camera's view in depth order, then the widgets on top.
class FrameRenderer {
  public:
    bool init(std::string& error);
    void draw(const Frame& frame, int width, int height);
    UiRenderer& ui() { return ui_; }

  private:
    SceneRenderer scene_;
    UiRenderer ui_;
};

}  // namespace app
