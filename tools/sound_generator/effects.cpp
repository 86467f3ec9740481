/*
 * Turns a recipe name into samples: renderEffect looks the name up in a table, and the maker found
 * there builds a short sound from oscillators, filtered noise and envelopes. Makers hand render a
 * lambda giving the value at time t, while the oscillators and filters it captures carry their
 * state from sample to sample. drop and jingle mix several such renders into one buffer. The noise
 * source is seeded per call and shared by reference, so the order of draws is part of the result.
 */
#include "tools/sound_generator/effects.h"

#include <cmath>
#include <functional>
#include <map>

namespace sound {
namespace {

// A falling sine: the body of every blow.
struct Thump {
    // Keeps its phase between calls, since sine takes a frequency and no time; each blow needs a
    // fresh Thump.
    Osc osc;
    float sample(float t, float from, float to, float sweep, float tau) {
        float hz = to + (from - to) * decay(t, sweep);
        return osc.sine(hz) * decay(t, tau);
    }
};

// Calls fn once per sample in rising order of time. The stateful lambdas rely on this: skipped or
// reordered samples would break their phases and filters.
Buffer render(float seconds, const std::function<float(float)>& fn) {
    Buffer b = silence(seconds);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = fn(static_cast<float>(i) / kRate);
    return b;
}

Buffer punch(float len, int v, Noise& n) {
    Thump body;
    OnePole lp, hp;
    // Variant 2 is the plain pitch; 1 gives 0.88 and 3 gives 1.12, so the thump of variant 3 falls
    // from about 202 towards 62 Hz.
    float pitch = 1.0f + 0.12f * static_cast<float>(v - 2);
    return render(len, [&](float t) {
        float thump = body.sample(t, 180 * pitch, 55 * pitch, 0.025f, 0.07f);
        float slap = hp.highPass(lp.lowPass(n.next(), 3200), 400) * decay(t, 0.018f);
        return softClip(1.6f * thump + 1.2f * slap);
    });
}

Buffer kick(float len, int v, Noise& n) {
    Thump body;
    Svf swish;
    OnePole lp;
    // The swish leads the blow by 0.07 s and runs 0.02 s past it, so the two overlap; its envelope
    // peaks at 0.045 s.
    float hitAt = 0.07f;
    float pitch = v == 2 ? 0.85f : 1.0f;
    return render(len, [&](float t) {
        float air = 0;
        if (t < hitAt + 0.02f) {
            float env = std::sin(3.14159f * std::min(t / (hitAt + 0.02f), 1.0f));
            swish.run(n.next(), 900 + 4000 * t / hitAt, 2.5f);
            air = swish.band * env * 0.5f;
        }
        // Time since the blow. While it is negative, body and lp stay untouched and no noise is
        // drawn for the smack.
        float th = t - hitAt;
        float thump = th < 0 ? 0 : body.sample(th, 150 * pitch, 45 * pitch, 0.03f, 0.09f);
        float smack = th < 0 ? 0 : lp.lowPass(n.next(), 2500) * decay(th, 0.025f);
        return softClip(air + 1.7f * thump + 1.3f * smack);
    });
}

Buffer hit(float len, int v, Noise& n) {
    Thump body;
    Svf crunch;
    float pitch = 1.0f + 0.1f * static_cast<float>(v - 2);
    float tau = v == 4 ? 0.14f : 0.09f;  // a blow on the ground rings longer
    return render(len, [&](float t) {
        float thump = body.sample(t, 140 * pitch, 38 * pitch, 0.04f, tau);
        crunch.run(n.next(), 1800 * pitch, 1.2f);
        float grit = crunch.band * decay(t, 0.035f);
        return softClip(2.4f * thump + 1.5f * grit);
    });
}

Buffer block(float len, int v, Noise& n) {
    Osc a, b, c;
    OnePole hp;
    // The upper partials lie at 2.71 and 4.43 times this base, about 1138 and 1861 Hz for 420.
    // They miss the whole-number harmonics, so the ring sounds like metal rather than a note.
    float base = v == 2 ? 360.0f : 420.0f;
    return render(len, [&](float t) {
        float ring =
            (a.sine(base) * 0.6f + b.sine(base * 2.71f) * 0.35f + c.sine(base * 4.43f) * 0.2f) *
            decay(t, 0.06f);
        float tick = hp.highPass(n.next(), 2000) * decay(t, 0.006f);
        return softClip(ring + 0.9f * tick);
    });
}

Buffer whoosh(float len, int v, Noise& n) {
    Svf f;
    float top = v == 3 ? 5200.0f : 2600.0f;  // a blade sings higher than a limb
    return render(len, [&](float t) {
        float x = t / len;
        // Squaring the half sine softens both ends. Loudness and filter frequency peak together at
        // mid-clip, at 3000 Hz or, for variant 3, 5600.
        float env = std::pow(std::sin(3.14159f * x), 2.0f);
        f.run(n.next(), 400 + top * std::sin(3.14159f * x), v == 3 ? 6.0f : 2.0f);
        return f.band * env;
    });
}

Buffer footstep(float len, int v, Noise& n) {
    OnePole lp;
    Thump body;
    float cutoff = 500.0f + 150.0f * static_cast<float>(v);
    return render(len, [&](float t) {
        float scuff = lp.lowPass(n.next(), cutoff) * pluck(t, 0.004f, 0.03f);
        return softClip(2.0f * scuff + 0.5f * body.sample(t, 110, 70, 0.02f, 0.03f));
    });
}

Buffer drop(float len, int, Noise& n) {
    Buffer out = silence(len);
    float at = 0, gain = 1, gap = 0.16f;
    // Bounces start at 0, 0.16, 0.256 and about 0.314 s with gains 1, 0.5, 0.25 and 0.125; a 0.3 s
    // clip gets three of them.
    for (int bounce = 0; bounce < 4 && at < len; ++bounce) {
        Thump body;
        OnePole lp;
        Buffer one = render(0.12f, [&](float t) {
            return softClip(1.8f * body.sample(t, 200, 70, 0.02f, 0.04f) +
                            lp.lowPass(n.next(), 1800) * decay(t, 0.02f));
        });
        mixInto(out, one, samplesFor(at), gain);
        at += gap;
        gap *= 0.6f;
        gain *= 0.5f;
    }
    return out;
}

Buffer death(float len, int v, Noise& n) {
    Osc voice, wobble;
    Svf throat;
    Thump fall;
    OnePole lp;
    float start = v == 2 ? 300.0f : 220.0f;
    float fallAt = len * 0.72f;
    return render(len, [&](float t) {
        // x stops at 1 when the body lands, so the voice sinks to 35 % of its start, 300 Hz to
        // 105, and stays there under the wobble.
        float x = std::min(t / fallAt, 1.0f);
        float hz = start * (1.0f - 0.65f * x) * (1.0f + 0.03f * wobble.sine(6));
        throat.run(voice.saw(hz), 900 - 500 * x, 3.0f);
        float groan = throat.band * pluck(t, 0.03f, fallAt * 0.6f) * (t < fallAt ? 1.0f : 0.2f);
        float tf = t - fallAt;
        float thud = tf < 0 ? 0
                            : 2.0f * fall.sample(tf, 120, 40, 0.03f, 0.1f) +
                                  lp.lowPass(n.next(), 900) * decay(tf, 0.05f);
        return softClip(groan + thud);
    });
}

Buffer coin(float len, int v, Noise&) {
    Osc a, b;
    float first = v == 2 ? 784.0f : 988.0f, second = v == 2 ? 1175.0f : 1319.0f;
    float split = v == 2 ? 0.1f : 0.07f;
    return render(len, [&](float t) {
        float hz = t < split ? first : second;
        float tone = 0.6f * a.square(hz, 0.3f) + 0.4f * b.sine(hz * 2);
        float env = t < split ? 0.8f : decay(t - split, v == 2 ? 0.18f : 0.09f);
        if (v == 2 && t > 0.25f) tone = 0.6f * a.square(1568, 0.3f) + 0.4f * b.sine(3136);
        return tone * env * 0.6f;
    });
}

Buffer click(float len, int v, Noise& n) {
    Osc o;
    OnePole hp;
    float hz = v == 2 ? 1200.0f : 1900.0f;
    return render(len, [&](float t) {
        return o.sine(hz * (1.0f - 0.3f * t / len)) * decay(t, 0.012f) +
               0.4f * hp.highPass(n.next(), 3000) * decay(t, 0.003f);
    });
}

Buffer locked(float len, int, Noise&) {
    Osc o;
    OnePole lp;
    return render(len, [&](float t) {
        bool second = t > len * 0.5f;
        // Restarts the envelope half way, which turns one render into two separate buzzes.
        float local = second ? t - len * 0.5f : t;
        return lp.lowPass(o.square(second ? 150.0f : 190.0f, 0.4f), 1500) *
               pluck(local, 0.003f, 0.035f);
    });
}

Buffer rise(float len, int v, Noise&) {
    Osc a, b;
    Svf f;
    float from = v == 2 ? 110.0f : 220.0f, to = v == 2 ? 880.0f : 660.0f;
    return render(len, [&](float t) {
        float x = t / len;
        // Equal times cover equal musical intervals: variant 2 climbs three octaves from 110 Hz
        // and is at about 311, not 495, half way.
        float hz = from * std::pow(to / from, x);
        f.run(a.saw(hz) + b.saw(hz * 1.007f), 300 + 5000 * x, 3.0f);
        return f.low * std::sin(3.14159f * std::min(x * 1.3f, 1.0f)) * 0.6f;
    });
}

Buffer explosion(float len, int v, Noise& n) {
    Svf f;
    Thump boom;
    float tau = v == 2 ? 0.06f : 0.35f;
    return render(len, [&](float t) {
        f.run(n.next(), 200 + 5000 * decay(t, tau * 0.5f), 0.8f);
        float body = f.low * decay(t, tau);
        float sub = boom.sample(t, 90, 30, 0.1f, tau * 0.8f);
        return softClip(2.5f * body + 2.0f * sub);
    });
}

Buffer jingle(float len, int v) {
    // Victory climbs a major arpeggio; defeat falls through a minor one.
    const int win[] = {3, 7, 10, 15};
    const int lose[] = {10, 6, 3, -2};
    const int* notes = v == 2 ? lose : win;
    Buffer out = silence(len);
    float step = 0.16f;
    for (int i = 0; i < 4; ++i) {
        Osc a, b;
        // Notes start every 0.16 s and last 0.192, overlapping a little. The final one takes what
        // is left, 1.52 s of a 2 s clip, so len has to exceed 0.48.
        float hold = i == 3 ? len - 3 * step : step * 1.2f;
        float hz = noteHz(notes[i]);
        Buffer tone = render(hold, [&](float t) {
            return (0.5f * a.square(hz, 0.25f) + 0.5f * b.triangle(hz * 0.5f)) *
                   pluck(t, 0.005f, i == 3 ? 0.6f : 0.15f);
        });
        mixInto(out, tone, samplesFor(step * static_cast<float>(i)), 0.5f);
    }
    echo(out, 0.19f, 0.35f, 0.4f, false);
    return out;
}

}  // namespace

bool renderEffect(const std::string& kind, int variant, float seconds, Buffer& out) {
    uint32_t seed = 2166136261u;  // FNV-1a: the same noise on every machine
    // The cast to uint8_t keeps the hash equal whether char is signed or not; the variant then
    // shifts the seed, so its noise differs too.
    for (char c : kind)
        seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
    Noise noise(seed + 7919u * static_cast<uint32_t>(variant));
    using Maker = std::function<Buffer(float, int, Noise&)>;
    static const std::map<std::string, Maker> makers = {
        {"punch", punch},
        {"kick", kick},
        {"hit", hit},
        {"block", block},
        {"whoosh", whoosh},
        {"footstep", footstep},
        {"drop", drop},
        {"death", death},
        {"coin", coin},
        {"click", click},
        {"locked", locked},
        {"rise", rise},
        {"explosion", explosion},
        {"jingle", [](float len, int v, Noise&) { return jingle(len, v); }},
    };
    auto it = makers.find(kind);
    if (it == makers.end()) return false;
    out = it->second(seconds, variant, noise);
    // Holds the exact length promised to the caller, whatever the maker returned.
    out.resize(static_cast<size_t>(samplesFor(seconds)), 0.0f);
    finish(out, 0.9f, std::min(0.03f, seconds * 0.2f));
    return true;
}

}  // namespace sound
