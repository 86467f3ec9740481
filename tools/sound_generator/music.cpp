/*
 * Builds a loop by walking 32 beats and mixing drums, bass, chords and lead into one buffer at
 * each beat's start. The drum sounds are rendered once and reused, while tone renders every
 * pitched note anew. Tables of semitone offsets, one set for the fight and one for the menu,
 * choose the chord and lead notes. Echo comes after all the mixing, and the level is set last so
 * that it takes the echo into account.
 */
#include "tools/sound_generator/music.h"

#include <cmath>

namespace sound {
namespace {

Buffer drumKick() {
    Buffer b = silence(0.3f);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] = softClip(2.0f * o.sine(45 + 110 * decay(t, 0.03f)) * decay(t, 0.12f));
    }
    return b;
}

Buffer drumSnare(Noise& n) {
    Buffer b = silence(0.25f);
    Osc o;
    OnePole hp;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] = 0.7f * hp.highPass(n.next(), 1200) * decay(t, 0.06f) +
               0.5f * o.sine(190) * decay(t, 0.04f);
    }
    return b;
}

Buffer drumHat(Noise& n, float tau) {
    Buffer b = silence(0.12f);
    OnePole hp;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] = hp.highPass(n.next(), 7000) * decay(t, tau);
    }
    return b;
}

Buffer tone(float hz, float seconds, int voice) {
    Buffer b = silence(seconds);
    Osc a, c;
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = pluck(t, 0.005f, seconds * 0.5f);
        switch (voice) {
            case 0:  // bass: two detuned saws, filtered, with a plucky cut-off
                // The second saw is 0.5 % sharp, so the pair drifts in and out of phase and the
                // bass sounds thicker than one saw.
                f.run(a.saw(hz) + c.saw(hz * 1.005f), 250 + 900 * decay(t, 0.08f), 2.5f);
                b[i] = f.low * env;
                break;
            case 1:  // chord pad
                f.run(a.saw(hz) + c.square(hz * 0.5f, 0.4f) * 0.5f, 1400, 1.0f);
                b[i] = f.low * pluck(t, 0.03f, seconds * 0.7f);
                break;
            default:  // lead
                b[i] = (0.6f * a.square(hz, 0.3f) + 0.4f * c.triangle(hz * 2)) * env;
        }
    }
    return b;
}

}  // namespace

Buffer renderMusic(int variant, float seconds) {
    // Any variant other than 2 gets the fight track.
    bool fight = variant != 2;
    // Eight bars of four beats fill the loop exactly.
    int beats = 32;
    // The tempo follows from the length: a 16 s loop gives beats of 0.5 s, 120 a minute.
    float beat = seconds / static_cast<float>(beats);
    float eighth = beat / 2;
    Buffer out = silence(seconds);
    Noise noise(fight ? 1234u : 5678u);
    // These draw from the same noise source in this order; swapping them would change their
    // samples.
    Buffer kick = drumKick(), snare = drumSnare(noise), hat = drumHat(noise, 0.015f),
           openHat = drumHat(noise, 0.05f);
    auto at = [](float s) { return samplesFor(s); };

    // A minor: Am, F, C, G (fight) or Am, Em, F, G (menu); two bars each.
    const int fightRoots[] = {0, -4, 3, -2};
    const int menuRoots[] = {0, 7, -4, -2};
    const int* roots = fight ? fightRoots : menuRoots;
    const bool fightMinor[] = {true, false, false, false};
    const bool menuMinor[] = {true, true, false, false};
    const bool* minor = fight ? fightMinor : menuMinor;
    const int fightLead[] = {12, 15, 19, 17, 15, 12, 10, 12, 8, 12, 15, 12, 10, 7, 10, 14};
    // -99 marks a rest; the other numbers are semitone offsets for noteHz.
    const int menuLead[] = {12, -99, 15, -99, 14, 12, -99, 10, 7, -99, 8, 10, 12, -99, 10, -99};
    const int* lead = fight ? fightLead : menuLead;

    for (int b = 0; b < beats; ++b) {
        float t = beat * static_cast<float>(b);
        int bar = b / 4, inBar = b % 4;
        if (fight) {
            // Beats count from 0, so the kick falls on the first and third, with an extra one on
            // the last beat of every second bar, for example at b = 7.
            if (inBar == 0 || inBar == 2 || (inBar == 3 && bar % 2 == 1))
                mixInto(out, kick, at(t), 0.9f, true);
            if (inBar == 1 || inBar == 3) mixInto(out, snare, at(t), 0.55f, true);
            mixInto(out, hat, at(t), 0.25f, true);
            mixInto(out, openHat, at(t + eighth), 0.2f, true);
        } else {
            if (inBar == 0) mixInto(out, kick, at(t), 0.6f, true);
            if (inBar == 2) mixInto(out, snare, at(t), 0.25f, true);
            mixInto(out, hat, at(t + eighth), 0.12f, true);
        }
        // Each chord lasts two bars: beat 13 lies in bar 3, which gives chord 1.
        int chord = (bar / 2) % 4;
        int root = roots[chord];
        // Bass on eighths (fight) or quarter notes (menu), an octave and a half below A4.
        float bassHz = noteHz(root - 24);
        if (fight) {
            mixInto(out, tone(bassHz, eighth * 0.9f, 0), at(t), 0.55f, true);
            mixInto(out, tone(inBar == 3 ? bassHz * 2 : bassHz, eighth * 0.9f, 0), at(t + eighth),
                    0.5f, true);
        } else {
            mixInto(out, tone(bassHz, beat * 0.95f, 0), at(t), 0.45f, true);
        }
        if (inBar == 0 && bar % 2 == 0) {
            // Root, third and fifth, an octave down: 3 semitones make the third minor, 4 major.
            // The first chord becomes -12, -9, -5. At 7.5 beats it nearly fills its two bars.
            for (int interval : {0, minor[chord] ? 3 : 4, 7})
                mixInto(out, tone(noteHz(root + interval - 12), beat * 7.5f, 1), at(t),
                        fight ? 0.12f : 0.16f, true);
        }
        // The lead plays on half-bar steps through the eight bars.
        if (inBar % 2 == 0) {
            // Two beats share one entry, so the 16 entries span the 32 beats; b = 10 reads entry
            // 5.
            int n = lead[(b / 2) % 16];
            if (n > -99)
                mixInto(out, tone(noteHz(n), beat * 1.6f, 2), at(t), fight ? 0.14f : 0.12f, true);
        }
    }
    echo(out, beat * 0.75f, 0.3f, 0.25f, true);
    float top = 0;
    for (float s : out)
        top = std::fmax(top, std::fabs(s));
    // Scales the loudest sample to 1.2 before softClip, so the peaks are pressed a little whatever
    // level the mix reached.
    for (float& s : out)
        s = softClip(s * 1.2f / top) * 0.85f;
    return out;
}

}  // namespace sound
