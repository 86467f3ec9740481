#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/gl.h"
#include "engine/math/rect.h"

namespace app {

// The sprites the content names, drawn by code into one texture: white glyphs with a dark
// outline (tinted by the image colour), a few with their own colour (coin, heart), and
// rounded panels drawn nine-sliced. Each sprite is drawn at 128, 64, 32 and 16 texels, and a
// widget shows the smallest copy at least as large as itself: as sharp as a mipmap's levels,
// but read with one plain filtered lookup (a software driver's trilinear filtering was most
// of the widgets' cost). The rows below the sprites are left clear for texts.
class IconAtlas {
  public:
    static constexpr int kCell = 128;  // the largest copy
    static constexpr int kCopies = 4;  // 128, 64, 32 and 16 texels
    static constexpr int kWidth = 2048, kHeight = 1024;

    IconAtlas();
    ~IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;

    // Uploads the pixels (needs a GL context).
    void upload();
    GLuint texture() const { return texture_; }
    int width() const { return kWidth; }
    int height() const { return kHeight; }
    // The rows from the top the sprites take; the rest of the texture is free.
    int spriteRows() const { return spriteRows_; }

    // Texture rectangle (0..1) of a sprite's largest copy; false for names not drawn here.
    bool find(const std::string& name, qv::Rect& uv) const;
    // The copy to show `pixels` screen pixels across: the smallest at least that large.
    bool find(const std::string& name, float pixels, qv::Rect& uv) const;
    // Panels stretch through nine slices; icons keep their proportions.
    static bool isSliced(const std::string& name);
    // For the round sprites (a disc, a ring), the radii in cell units outside of which, and
    // inside of which (0 for a disc), a copy of `texels` texels reads clear even filtered.
    static bool roundBounds(const std::string& name, float texels, float& outer, float& inner);
    // The white texel for plain rectangles.
    qv::Rect whiteTexel() const;

    std::vector<std::string> names() const;
    // The sprite rows' texels, RGBA, `width()` a row.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

  private:
    std::map<std::string, std::array<qv::Rect, kCopies>> copies_;  // largest first
    std::vector<uint8_t> pixels_;
    int spriteRows_ = 0;
    GLuint texture_ = 0;
};

}  // namespace app
