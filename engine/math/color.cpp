/*
 * Blends and packs colours channel by channel, alpha included; to32() rounds halves up, so 0.5
 * becomes 127.5 and is stored as 128.
 */
#include "engine/math/color.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace qv {

Color Color::lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color32 Color::to32() const {
    auto c = [](float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.0f)); };
    return {c(r), c(g), c(b), c(a)};
}

}  // namespace qv
