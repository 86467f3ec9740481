/*
 * Owns one SDL window and the OpenGL context made on it, from creation to teardown. The context
 * depends on the window, so open makes them in that order and close undoes them in reverse.
 * Opening again first drops the earlier pair, and the destructor goes through the same close.
 */
#include "app/desktop/desktop_window.h"

#include "app/desktop/gl.h"

namespace app {

DesktopWindow::~DesktopWindow() {
    close();
}

void DesktopWindow::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

std::string DesktopWindow::renderer() const {
    const GLubyte* name = context_ ? glGetString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool DesktopWindow::open(const std::string& title, int width, int height, std::string& error) {
    close();
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!window_ || !context_) {
        error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        return false;
    }
    // Zero means the swap interval was accepted; it applies to the current context, which
    // SDL_GL_CreateContext has just made current.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

void DesktopWindow::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::size(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace app
