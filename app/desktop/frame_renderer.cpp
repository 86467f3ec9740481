/*
 * Draws the camera views into the multisample target when it can be bound, resolves it, then draws
 * the widgets over the result.
 */
#include "app/desktop/frame_renderer.h"

namespace app {

bool FrameRenderer::init(int samples, std::string& error) {
    if (!scene_.init(error) || !ui_.init(error)) return false;
    smooth_.setSamples(samples);
    glEnable(GL_MULTISAMPLE);
    return true;
}

void FrameRenderer::draw(const Frame& frame, int width, int height) {
    bool smooth = smooth_.bind(width, height);
    glViewport(0, 0, width, height);
    glClearColor(0.05f, 0.05f, 0.08f, 1);
    // glClear honours the depth mask; with it off, old depth values would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Frame3D& view : frame.scenes)
        scene_.draw(view, width, height);
    if (smooth) smooth_.resolve();
    ui_.draw(frame.ui, width, height);
}

}  // namespace app
