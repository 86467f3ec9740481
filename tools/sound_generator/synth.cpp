/*
 * Generates and shapes audio sample by sample at kRate. Noise, the filters and the oscillators
 * carry state from one call to the next, so each signal needs its own instance, called once per
 * sample in order. The envelopes depend only on the time passed in. The remaining functions work
 * on whole buffers, mixing them, adding echo and setting the final level.
 */
#include "tools/sound_generator/synth.h"

#include <algorithm>
#include <cmath>

namespace sound {

int samplesFor(float seconds) {
    // At least one sample, even for zero or negative durations.
    return std::max(1, static_cast<int>(std::lround(seconds * kRate)));
}

Buffer silence(float seconds) {
    return Buffer(static_cast<size_t>(samplesFor(seconds)), 0.0f);
}

float Noise::next() {
    // Xorshift never leaves zero once there, which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::uniform(float lo, float hi) {
    return lo + (hi - lo) * (next() * 0.5f + 0.5f);
}

float OnePole::lowPass(float x, float cutoffHz) {
    // Recomputed on every call so the cutoff can sweep; at 0 Hz the factor is 0 and the output
    // holds.
    float a = 1.0f - std::exp(-kTau * cutoffHz / kRate);
    y_ += a * (x - y_);
    return y_;
}

void Svf::run(float x, float cutoffHz, float q) {
    float f = 2.0f * std::sin(3.14159265f * std::min(cutoffHz, kRate * 0.22f) / kRate);
    float damp = 1.0f / std::max(q, 0.5f);
    // Order matters: low takes the previous band, high the new low, and band the new high.
    low += f * band;
    high = x - low - damp * band;
    band += f * high;
}

float decay(float t, float tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}

float pluck(float t, float attack, float tau) {
    if (t < 0) return 0;
    // With an attack of 0 this branch is never taken, so nothing divides by zero.
    if (t < attack) return t / attack;
    return decay(t - attack, tau);
}

float Osc::step(float hz) {
    float p = phase_;
    // Only the increment depends on hz, so a pitch change bends the wave without a jump in phase.
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
}
float Osc::sine(float hz) {
    return std::sin(kTau * step(hz));
}
float Osc::saw(float hz) {
    return 2.0f * step(hz) - 1.0f;
}
float Osc::square(float hz, float duty) {
    return step(hz) < duty ? 1.0f : -1.0f;
}
float Osc::triangle(float hz) {
    float p = step(hz);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

float softClip(float x) {
    return std::tanh(x);
}

void mixInto(Buffer& dst, const Buffer& src, int at, float gain, bool wrap) {
    int n = static_cast<int>(dst.size());
    for (size_t i = 0; i < src.size(); ++i) {
        int j = at + static_cast<int>(i);
        if (j >= n) {
            // Later samples would land past the end too.
            if (!wrap) break;
            j %= n;
        }
        if (j >= 0) dst[static_cast<size_t>(j)] += src[i] * gain;
    }
}

void finish(Buffer& b, float peak, float fadeSeconds) {
    float top = 0;
    for (float s : b)
        top = std::max(top, std::fabs(s));
    // A silent buffer is left alone, avoiding a division by zero.
    if (top > 0)
        for (float& s : b)
            s *= peak / top;
    int fade = std::min(static_cast<int>(b.size()), samplesFor(fadeSeconds));
    // Runs backwards from the end: with fade = 4 the last sample is scaled by 0, those before it
    // by 0.25, 0.5 and 0.75.
    for (int i = 0; i < fade; ++i)
        b[b.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / fade;
}

void echo(Buffer& b, float delaySeconds, float feedback, float mix, bool wrap) {
    int d = samplesFor(delaySeconds);
    Buffer wet(b.size(), 0.0f);
    int n = static_cast<int>(b.size());
    // Two passes around the loop let wrapped tails settle.
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass)
        for (int i = 0; i < n; ++i) {
            int from = i - d;
            float prev = 0;
            if (from >= 0)
                prev = wet[static_cast<size_t>(from)];
            else if (wrap)
                prev = wet[static_cast<size_t>(from + n)];
            // Reads wet rather than b, so echoes repeat: at feedback 0.5 an impulse of 1 returns
            // as 0.5, then 0.25.
            wet[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] + prev * feedback;
        }
    for (int i = 0; i < n; ++i)
        b[static_cast<size_t>(i)] +=
            (wet[static_cast<size_t>(i)] - b[static_cast<size_t>(i)]) * mix;
}

float noteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

}  // namespace sound
