#pragma once
#include "app/desktop/gl.h"

namespace app {

// An offscreen colour and depth buffer with several samples a pixel, for the 3D views' smooth
// edges. It is resolved into the window before the widgets are drawn: they bring their own soft
// edges, and drawing them with samples would only add to a software driver's work.
class MultisampleTarget {
  public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Asks for `samples` a pixel, as many as the driver allows (0 turns the target off).
    void setSamples(int samples);
    // The samples the views get (0: drawn straight into the window).
    int samples() const { return samples_; }
    // Makes the target, sized `width` x `height`, the one drawn into. False, with the target
    // turned off, when the driver cannot make it.
    bool bind(int width, int height);
    // Resolves the target into the window, which is drawn into after.
    void resolve();

  private:
    void release();

    int samples_ = 0;
    int width_ = 0, height_ = 0;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace app
