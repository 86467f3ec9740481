#pragma once
#include <SDL.h>

#include <string>

namespace app {

// The SDL window with its OpenGL 3.3 core context: resizable, full screen on request.
class DesktopWindow {
  public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False with a message when SDL, the window or the GL context cannot be made. The window
    // has one sample a pixel: smooth edges are the renderer's (see MultisampleTarget).
    bool open(const std::string& title, int width, int height, std::string& error);
    void close();
    // The GL driver's renderer name ("llvmpipe (LLVM 15.0.6, 256 bits)", a card's name).
    std::string renderer() const;
    void toggleFullScreen();
    void swap() { SDL_GL_SwapWindow(window_); }
    // The drawable size in pixels.
    void size(int& width, int& height) const;
    bool vsync() const { return vsync_; }
    SDL_Window* handle() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullScreen_ = false;
    bool vsync_ = false;
};

}  // namespace app
