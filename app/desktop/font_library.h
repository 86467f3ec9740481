#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace app {

// Which family a text needs, decided from its letters.
enum class Script { Latin, Arabic, Japanese, Chinese };
Script scriptOf(std::string_view utf8);

// Fonts from the system's Noto and DejaVu packages, picked by script, with DejaVu as the
// fallback when a family is missing. Opened on first use per size.
class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when not even the fallback font exists.
    bool usable() const { return !fallback_.empty(); }
    // Null only when no font file could be opened.
    TTF_Font* font(Script script, int pixelSize, bool bold, int outline);

  private:
    struct Face {
        std::string file;
        long index = 0;
    };
    Face face(Script script, bool bold) const;

    std::map<std::tuple<int, int, bool, int>, TTF_Font*> open_;
    std::map<std::pair<int, bool>, Face> faces_;
    std::string fallback_;
};

}  // namespace app
