#pragma once
#include <cstdint>

namespace qv {

struct Color32;

// Linear float colour; components nominally in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // Fraction clamped to [0, 1].
    static Color lerp(Color a, Color b, float t);
    // Each component clamped to [0, 1], then scaled to 0..255 and rounded.
    Color32 to32() const;
    bool operator==(const Color&) const = default;
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

}  // namespace qv
