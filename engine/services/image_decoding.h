#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/texture.h"

namespace qv {

// Decodes a PNG or JPEG file held in memory to RGBA. Null, with `error` set, when the bytes
// are not such an image or it is wider or taller than `maxSide` pixels.
std::shared_ptr<Texture> decodeImage(std::string_view bytes, int maxSide, std::string& error);

}  // namespace qv
