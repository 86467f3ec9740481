/*
 * Draws pseudo-random numbers from four words of state and shapes them into ranges and points.
 * Every draw advances that state through nextU32, so results depend on the seed and the order of
 * calls.
 */
#include "engine/core/random.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace qv {

namespace {
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint32_t splitmix(uint32_t& s) {
    uint32_t z = (s += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

void Random::setSeed(uint32_t seed) {
    // splitmix advances seed by reference, so each word differs and the state cannot be all zero,
    // where nextU32 would stay stuck at 0.
    for (auto& s : s_)
        s = splitmix(seed);
}

uint32_t Random::nextU32() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened because a full int range overflows int. For range(3, 7) the span is 4, and a draw of
    // 10 gives 3 + 2 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(nextU32() % span));
}

float Random::value() {
    return static_cast<float>(nextU32() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * value();
}

Vec2 Random::insideUnitCircle() {
    float a = value() * 2 * mathf::PI;
    // The square root spreads points evenly by area: a quarter of them land within radius 0.5.
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vec3 Random::onUnitSphere() {
    float z = range(-1.0f, 1.0f);
    float a = value() * 2 * mathf::PI;
    float r = std::sqrt(mathf::max(0.0f, 1 - z * z));
    return {std::cos(a) * r, std::sin(a) * r, z};
}

Vec3 Random::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

}  // namespace qv
