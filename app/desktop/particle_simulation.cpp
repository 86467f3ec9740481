/*
 * Works out the billboards of a particle effect from its clock, a seed and each particle's number,
 * keeping nothing between frames but the seeds. A caller takes the effect's seed from
 * ParticleSeeds, then passes both to addParticles, which appends to the list it is given. Because
 * hash01 is a pure function, the same time and seed give the same particles.
 */
#include "app/desktop/particle_simulation.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace app {
namespace {

using qv::Vec3;

float hash01(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // Dividing 24 bits by 2^24 is exact in a float, so the result is at least 0 and stays below 1.
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0x1000000);
}

Vec3 direction(uint32_t seed, int i, float upward) {
    float a = hash01(seed + 97u * static_cast<uint32_t>(i)) * 2 * qv::mathf::PI;
    float y = hash01(seed * 31u + 13u * static_cast<uint32_t>(i)) * 2 - 1;
    // The shift comes before the clamp, so with upward 0.3 a y of 0.7 or more points straight up
    // and none goes below -0.7.
    y = qv::mathf::clamp(y + upward, -1.0f, 1.0f);
    float r = std::sqrt(std::max(0.0f, 1 - y * y));
    return {r * std::cos(a), y, r * std::sin(a)};
}

}  // namespace

uint32_t ParticleSeeds::of(qv::ParticleEffect& effect) {
    auto it = known_.find(&effect);
    // A dead entry is an earlier effect whose memory this one reuses.
    if (it == known_.end() || !it->second.effect.get()) {
        // The sweep may erase the entry `it` points to, so `it` is set again below.
        for (auto k = known_.begin(); k != known_.end();)
            k = k->second.effect.get() ? std::next(k) : known_.erase(k);
        it = known_.insert_or_assign(&effect, Known{&effect, next_++ * 2654435761u}).first;
    }
    return it->second.seed;
}

void addParticles(const qv::ParticleEffect& effect, uint32_t seed, std::vector<Billboard>& out) {
    if (!effect.isPlaying() || !effect.isActiveAndEnabled() || effect.count <= 0) return;
    Vec3 origin = effect.transform()->position();
    float time = effect.time();
    float life = std::max(effect.lifetime, 0.01f);
    qv::Color c = effect.color;
    if (effect.kind == qv::ParticleKind::Flash) {
        // One bright bloom that swells and fades, with a white core.
        float t = time / life;
        if (t >= 1) return;
        float fade = 1 - t;
        float size = effect.size * (0.6f + 1.4f * t) * 4;
        out.push_back({origin, size, {c.r, c.g, c.b, c.a * fade}, true});
        out.push_back({origin, size * 0.4f, {1, 1, 1, c.a * fade}, true});
        return;
    }
    float duration = std::max(effect.duration, 0.0f);
    for (int i = 0; i < effect.count; ++i) {
        // Bursts (short durations) send everything at once; streams spread the particles out.
        float born = duration < 0.05f ? 0 : duration * static_cast<float>(i) / effect.count;
        float age = time - born;
        // With duration 2, time 0.5 and born 1.5 the age of -1 wraps to 1, so a loop shows late
        // particles from its start.
        if (effect.loop && duration > 0) age = std::fmod(age + duration, duration);
        if (age < 0 || age >= life) continue;
        float t = age / life;
        float speed = effect.speed * (0.5f + hash01(seed ^ (7919u * static_cast<uint32_t>(i))));
        Vec3 p;
        Billboard b;
        switch (effect.kind) {
            case qv::ParticleKind::Sparks: {
                Vec3 d = direction(seed, i, 0.3f);
                // 4.9 is half of 9.8, the fall under gravity after `age` seconds.
                p = origin + d * (speed * age) + Vec3(0, -4.9f * age * age, 0);
                b = {p, effect.size * (1 - 0.6f * t), {c.r, c.g, c.b, c.a * (1 - t * t)}, true};
                break;
            }
            case qv::ParticleKind::Dust: {
                Vec3 d = direction(seed, i, -0.6f);
                d.y = std::fabs(d.y) * 0.3f;
                // The halving term makes the speed fall evenly to zero at t = 1, where the dust
                // has covered half of speed * life.
                p = origin + d * (speed * age * (1 - 0.5f * t));
                b = {p, effect.size * (1 + 2 * t), {c.r, c.g, c.b, c.a * 0.7f * (1 - t)}, false};
                break;
            }
            default: {  // smoke: drifts up and spreads
                Vec3 d = direction(seed, i, 0.8f);
                p = origin + d * (speed * 0.4f * age) + Vec3(0, speed * 0.5f * age, 0);
                b = {p, effect.size * (1 + 3 * t), {c.r, c.g, c.b, c.a * 0.6f * (1 - t)}, false};
                break;
            }
        }
        out.push_back(b);
    }
}

}  // namespace app
