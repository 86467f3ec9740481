#include "app/desktop/frame_renderer.h"

namespace app {

bool FrameRenderer::init(std::string& error) {
    if (!scene_.init(error) || !ui_.init(error)) return false;
    glEnable(GL_MULTISAMPLE);
    return true;
}

void FrameRenderer::draw(const Frame& frame, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.05f, 0.05f, 0.08f, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Frame3D& view : frame.scenes)
        scene_.draw(view, width, height);
    ui_.draw(frame.ui, width, height);
}

}  // namespace app
