#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/gl.h"
#include "engine/math/rect.h"

namespace app {

// The sprites the content names, drawn by code into one texture: white glyphs with a dark
// outline (tinted by the image colour), a few with their own colour (coin, heart), and
// rounded panels drawn nine-sliced.
class IconAtlas {
  public:
    static constexpr int kCell = 128;
    static constexpr int kColumns = 8;

    IconAtlas();
    ~IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;

    // Uploads the pixels (needs a GL context).
    void upload();
    GLuint texture() const { return texture_; }
    int size() const { return kCell * kColumns; }

    // Texture rectangle (0..1) of a sprite; false for names not drawn here.
    bool find(const std::string& name, qv::Rect& uv) const;
    // Panels stretch through nine slices; icons keep their proportions.
    static bool isSliced(const std::string& name);
    // The white texel for plain rectangles.
    qv::Rect whiteTexel() const;

    std::vector<std::string> names() const;
    const std::vector<uint8_t>& pixels() const { return pixels_; }

  private:
    std::map<std::string, int> cells_;
    std::vector<uint8_t> pixels_;  // RGBA
    GLuint texture_ = 0;
};

}  // namespace app
