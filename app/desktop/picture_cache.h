#pragma once
#include <map>
#include <memory>

#include "app/desktop/gl.h"
#include "engine/services/texture.h"

namespace app {

// Run-time pictures (downloaded promotions) uploaded as GL textures, each once, and freed
// when the game lets go of the picture.
class PictureCache {
  public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    GLuint texture(const std::shared_ptr<const qv::Texture>& picture);
    void endFrame();

  private:
    struct Entry {
        std::weak_ptr<const qv::Texture> picture;
        GLuint texture = 0;
    };
    std::map<const qv::Texture*, Entry> entries_;
};

}  // namespace app
