#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "app/desktop/draw_list.h"
#include "app/desktop/font_library.h"
#include "app/desktop/gl.h"

namespace app {

// A text drawn as TextCache draws it, into a new RGBA surface (the caller frees it); null for
// an empty text or when no font opens. No GL is needed.
SDL_Surface* renderTextSurface(FontLibrary& fonts, const std::string& text, int pixelSize,
                               bool bold, bool outline, int wrapWidth, TextAlign align);

// A rendered text: white letters with a dark outline, tinted when drawn.
struct TextImage {
    GLuint texture = 0;
    int width = 0, height = 0;
};

// Texts rendered through SDL2_ttf into textures, kept while they are drawn.
class TextCache {
  public:
    explicit TextCache(FontLibrary& fonts) : fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when no font opens. Lines longer than `wrapWidth` pixels
    // (0: no limit) break at spaces.
    const TextImage* get(const std::string& text, int pixelSize, bool bold, bool outline,
                         int wrapWidth, TextAlign align);
    // Frees texts not drawn for a while.
    void endFrame();

  private:
    using Key = std::tuple<std::string, int, bool, bool, int, int>;
    struct Entry {
        TextImage image;
        long lastUsed = 0;
    };
    TextImage render(const std::string& text, int pixelSize, bool bold, bool outline, int wrapWidth,
                     TextAlign align);

    FontLibrary& fonts_;
    std::map<Key, Entry> entries_;
    long frame_ = 0;
};

}  // namespace app
