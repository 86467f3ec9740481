#include "engine/services/image_decoding.h"

// Private copy of the decoder: other parts of the program may bring their own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <climits>

namespace qv {

std::shared_ptr<Texture> decodeImage(std::string_view bytes, int maxSide, std::string& error) {
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (bytes.empty() || bytes.size() > INT_MAX ||
        !stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = "Image could not be decoded: not a PNG or JPEG image";
        return nullptr;
    }
    // Checked before decoding so a tiny file cannot claim a huge picture.
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "Image could not be decoded: " + std::to_string(w) + "x" + std::to_string(h) +
                " is larger than " + std::to_string(maxSide) + " pixels a side";
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("Image could not be decoded: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace qv
