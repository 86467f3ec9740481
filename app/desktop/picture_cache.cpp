#include "app/desktop/picture_cache.h"

namespace app {

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.texture);
}

GLuint PictureCache::texture(const std::shared_ptr<const qv::Texture>& picture) {
    auto it = entries_.find(picture.get());
    // The same address may come back for a new picture once the old one is gone.
    if (it != entries_.end() && it->second.picture.lock() == picture) return it->second.texture;
    if (it != entries_.end()) {
        glDeleteTextures(1, &it->second.texture);
        entries_.erase(it);
    }
    Entry e{picture, 0};
    // The renderer may have quads queued for the texture bound now: keep it bound after.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    entries_[picture.get()] = e;
    return e.texture;
}

void PictureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
