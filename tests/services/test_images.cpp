/*
 * Encodes RGBA pixels as PNG or JPEG bytes in a string, which stb_image_write fills by handing its
 * output to appendTo.
 */
#include "tests/services/test_images.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace qvtest {
namespace {

void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string encodePng(int w, int h, const std::vector<uint8_t>& rgba) {
    std::string out;
    // The last argument is the row stride in bytes: rows are tightly packed, so w = 3 gives 12.
    stbi_write_png_to_func(appendTo, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

std::string encodeJpeg(int w, int h, const std::vector<uint8_t>& rgba, int quality) {
    std::string out;
    stbi_write_jpg_to_func(appendTo, &out, w, h, 4, rgba.data(), quality);
    return out;
}

}  // namespace qvtest
