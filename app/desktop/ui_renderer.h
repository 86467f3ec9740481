#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/font_library.h"
#include "app/desktop/gl_program.h"
#include "app/desktop/icon_atlas.h"
#include "app/desktop/picture_cache.h"
#include "app/desktop/text_cache.h"

namespace app {

// Draws the widgets of a frame in order: images (plain, code-drawn sprites, nine-sliced
// panels, horizontal, vertical and radial fills) and outlined texts.
class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(std::string& error);
    void draw(const FrameUi& ui, int width, int height);
    // Size a text will take, for layout that depends on it.
    bool measure(const UiText& text, int& width, int& height);
    // Draw calls the last frame took.
    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void image(const UiImage& img);
    void text(const UiText& t);
    void quad(qv::Rect r, qv::Rect uv, qv::Color c);
    void sprite(const std::string& name, qv::Rect r, qv::Rect uv, qv::Color c);
    void radial(const UiImage& img, qv::Rect uv);
    void sliced(const UiImage& img, qv::Rect uv);
    void bind(GLuint texture);
    void flush();

    GlProgram program_;
    IconAtlas atlas_;
    FontLibrary fonts_;
    std::unique_ptr<TextCache> texts_;
    PictureCache pictures_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint bound_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace app
