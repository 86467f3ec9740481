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

namespace {

unsigned byteAt(std::string_view bytes, size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
}

// The decoder fills a fixed table of 256 codes from a JPEG Huffman table (DHT) without checking
// how many codes the table claims, and writes past its end when there are more. Such a file is
// refused before the decoder sees it. Markers are found as the decoder finds them: any byte 0xFF
// (after fill bytes) followed by a marker code, with a segment's length skipped; bytes past the
// end read as 0.
bool huffmanTablesFit(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        if (byteAt(bytes, i++) != 0xFF) continue;
        while (i < bytes.size() && byteAt(bytes, i) == 0xFF)
            ++i;
        const unsigned marker = byteAt(bytes, i++);
        // Stuffed data, TEM, SOI, EOI and the restart markers carry no length.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) continue;
        const size_t length = byteAt(bytes, i) << 8 | byteAt(bytes, i + 1);
        if (marker == 0xC4) {
            // Tables of: class and number (1 byte), codes of each length 1..16 (16), values.
            long left = static_cast<long>(length) - 2;
            for (size_t table = i + 2; left > 0;) {
                unsigned codes = 0;
                for (size_t k = 1; k <= 16; ++k)
                    codes += byteAt(bytes, table + k);
                if (codes > 256) return false;
                table += 17 + codes;
                left -= 17 + static_cast<long>(codes);
            }
        }
        i += length < 2 ? 2 : length;
    }
    return true;
}

}  // namespace

std::shared_ptr<Texture> decodeImage(std::string_view bytes, int maxSide, std::string& error) {
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Before the decoder reads any of it: reading the header already builds the tables. (A JPEG
    // starts with 0xFF, fill bytes and its start marker; a PNG never does.)
    if (bytes.starts_with('\xFF') && !huffmanTablesFit(bytes)) {
        error = "Image could not be decoded: a JPEG Huffman table with more than 256 codes";
        return nullptr;
    }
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
