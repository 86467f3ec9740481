#pragma once
#include <cstdint>
#include <vector>

// Small building blocks for synthesising game sounds: noise, oscillators, filters, envelopes.
namespace sound {

inline constexpr int kRate = 44100;
inline constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

Buffer silence(float seconds);
int samplesFor(float seconds);

// Deterministic white noise in [-1, 1].
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next();
    float uniform(float lo, float hi);

  private:
    uint32_t state_;
};

// One-pole low-pass; high-pass as the input minus the low-passed part.
class OnePole {
  public:
    float lowPass(float x, float cutoffHz);
    float highPass(float x, float cutoffHz) { return x - lowPass(x, cutoffHz); }

  private:
    float y_ = 0;
};

// State-variable filter (band-pass and low-pass outputs), for sweeps and resonance.
class Svf {
  public:
    void run(float x, float cutoffHz, float q);
    float low = 0, band = 0, high = 0;
};

// Exponential decay: 1 at t = 0, e^-1 after `tau` seconds.
float decay(float t, float tau);
// Rises over `attack` then decays with `tau`.
float pluck(float t, float attack, float tau);
// Phase-accumulating oscillator with a frequency that may change every sample.
class Osc {
  public:
    float sine(float hz);
    float saw(float hz);
    float square(float hz, float duty = 0.5f);
    float triangle(float hz);

  private:
    float step(float hz);
    float phase_ = 0;
};

float softClip(float x);

// The pitch of a note given in semitones from A4 (440 Hz).
float noteHz(int semitonesFromA4);
// Adds `src` scaled by `gain` into `dst` from sample `at`, wrapping around when `wrap`.
void mixInto(Buffer& dst, const Buffer& src, int at, float gain, bool wrap = false);
// Peak-normalises to `peak` and fades the last `fadeSeconds` out (no click at the end).
void finish(Buffer& b, float peak, float fadeSeconds);
// Simple feedback echo, tails wrapped for loops when `wrap`.
void echo(Buffer& b, float delaySeconds, float feedback, float mix, bool wrap);

}  // namespace sound
