/*
 * Owns an off-screen framebuffer with multisampled colour and depth, and copies its resolved
 * colour to the default framebuffer. The order is setSamples() once, then for each frame bind(),
 * drawing and resolve(). All calls need the GL context current.
 */
#include "app/desktop/multisample_target.h"

#include <algorithm>

namespace app {

MultisampleTarget::~MultisampleTarget() {
    release();
}

void MultisampleTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release harmless, and the zero size makes the next bind()
    // allocate again.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void MultisampleTarget::setSamples(int samples) {
    release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 16 where the driver allows 8 gives 8; zero or less turns multisampling off.
    samples_ = std::clamp(samples, 0, static_cast<int>(most));
}

// Storage is remade only when the size changes. On false, draw straight to the default framebuffer
// and skip resolve().
bool MultisampleTarget::bind(int width, int height) {
    if (samples_ <= 0) return false;
    if (width != width_ || height != height_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                         height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            release();
            // Stops later frames from retrying until setSamples() is called again.
            samples_ = 0;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void MultisampleTarget::resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target rectangles are equal, as a multisample resolve may not scale. Depth is not
    // copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
