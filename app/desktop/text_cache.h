#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "app/desktop/draw_list.h"
#include "app/desktop/font_library.h"
#include "app/desktop/gl.h"
#include "app/desktop/shelf_packer.h"
#include "engine/math/rect.h"

namespace app {

// A text drawn as TextCache draws it, into a new RGBA surface (the caller frees it); null for
// an empty text or when no font opens. No GL is needed.
SDL_Surface* renderTextSurface(FontLibrary& fonts, const std::string& text, int pixelSize,
                               bool bold, bool outline, int wrapWidth, TextAlign align);

// A rendered text: white letters with a dark outline, tinted when drawn. `uv` is where in
// `texture` it is (0..1).
struct TextImage {
    GLuint texture = 0;
    int width = 0, height = 0;
    qv::Rect uv{0, 0, 1, 1};
};

// Part of a texture shared with other pictures, given to the texts: `x`, `y`, `width` and
// `height` in texels of a `textureWidth` x `textureHeight` texture.
struct TextArea {
    GLuint texture = 0;
    int textureWidth = 0, textureHeight = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// Texts rendered through SDL2_ttf, kept while they are drawn. They are packed into a shared
// texture's area when one is given (so a frame's widgets and texts draw in one call), into a
// texture of their own when none is or when a text is too large for it.
class TextCache {
  public:
    explicit TextCache(FontLibrary& fonts) : fonts_(fonts), packer_(0, 0) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when no font opens. Lines longer than `wrapWidth` pixels
    // (0: no limit) break at spaces.
    const TextImage* get(const std::string& text, int pixelSize, bool bold, bool outline,
                         int wrapWidth, TextAlign align);
    // Frees texts not drawn for a while.
    void endFrame();
    // Packs later texts into `area`. Once it is full, every text in it is dropped and the area
    // filled again from the start: `beforeReuse` is called first, so what was queued to draw
    // from the area is drawn before its texels change.
    void useArea(const TextArea& area, std::function<void()> beforeReuse);

  private:
    using Key = std::tuple<std::string, int, bool, bool, int, int>;
    struct Entry {
        TextImage image;
        long lastUsed = 0;
    };
    TextImage render(const std::string& text, int pixelSize, bool bold, bool outline, int wrapWidth,
                     TextAlign align);
    // Where in the area a text goes (emptying it when full); false when it does not fit.
    bool placeInArea(int width, int height, ShelfPacker::Spot& at);
    void dropAreaTexts();
    bool ownsTexture(const TextImage& image) const { return image.texture != area_.texture; }

    FontLibrary& fonts_;
    TextArea area_;
    ShelfPacker packer_;
    std::function<void()> beforeReuse_;
    std::map<Key, Entry> entries_;
    long frame_ = 0;
};

}  // namespace app
