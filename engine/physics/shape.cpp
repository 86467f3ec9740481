#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace qv {

Shape Shape::box(Vec3 center, Vec3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = halfExtents;
    return s;
}

Shape Shape::sphere(Vec3 center, float radius) {
    return capsule(center, center, radius);
}

Shape Shape::capsule(Vec3 a, Vec3 b, float radius) {
    Shape s;
    s.kind = Kind::Round;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

Bounds Shape::bounds() const {
    if (kind == Kind::Box) return {center, halfExtents};
    Vec3 r{radius, radius, radius};
    return Bounds::fromMinMax(Vec3::min(a, b) - r, Vec3::max(a, b) + r);
}

namespace geometry {

namespace {

constexpr float kTiny = 1e-12f;

float component(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vec3 axisVector(int axis, float sign) {
    Vec3 v;
    if (axis == 0) v.x = sign;
    if (axis == 1) v.y = sign;
    if (axis == 2) v.z = sign;
    return v;
}

Vec3 clampToBox(Vec3 p, Vec3 lo, Vec3 hi) {
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float pointBoxDistanceSq(Vec3 p, Vec3 lo, Vec3 hi) {
    return (p - clampToBox(p, lo, hi)).sqrMagnitude();
}

float pointSegmentDistanceSq(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    float dd = Vec3::dot(d, d);
    float t = dd > kTiny ? std::clamp(Vec3::dot(p - a, d) / dd, 0.0f, 1.0f) : 0.0f;
    return (p - (a + d * t)).sqrMagnitude();
}

// The squared distance from a round shape's segment to the box lo..hi. Units stand upright,
// so most segments keep x and z along their length and take the shorter walk.
float roundBoxDistanceSq(const Shape& round, Vec3 lo, Vec3 hi, float& t) {
    if (round.b.x - round.a.x == 0 && round.b.z - round.a.z == 0)
        return uprightSegmentBoxDistanceSq(round.a, round.b, lo, hi, t);
    return segmentBoxDistanceSq(round.a, round.b, lo, hi, t);
}

// A round shape against a box; the normal points from the box to the round shape.
// `touching`: whether they would meet with no margin.
bool roundBoxContact(const Shape& round, const Shape& box, float margin, ShapeContact& out,
                     bool& touching) {
    Vec3 lo = box.center - box.halfExtents, hi = box.center + box.halfExtents;
    float t = 0;
    float distSq = roundBoxDistanceSq(round, lo, hi, t);
    float reach = round.radius + margin;
    touching = !(distSq > round.radius * round.radius);
    if (distSq > reach * reach) return false;
    Vec3 p = round.a + (round.b - round.a) * t;
    float dist = std::sqrt(distSq);
    if (dist > 1e-6f) {
        Vec3 q = clampToBox(p, lo, hi);
        out.normal = (p - q) / dist;
        out.depth = round.radius - dist;
        out.point = q;
        return true;
    }
    // The segment itself reaches into the box: leave along the cheapest face, preferring
    // up (a body sunk into a floor comes out on top).
    Vec3 segLo = Vec3::min(round.a, round.b), segHi = Vec3::max(round.a, round.b);
    const int order[3] = {1, 0, 2};
    float best = 0;
    bool found = false;
    for (int axis : order) {
        float up = component(hi, axis) - component(segLo, axis) + round.radius;
        float down = component(segHi, axis) - component(lo, axis) + round.radius;
        if (!found || up < best) {
            best = up;
            out.normal = axisVector(axis, 1);
            found = true;
        }
        if (down < best) {
            best = down;
            out.normal = axisVector(axis, -1);
        }
    }
    out.depth = best;
    out.point = clampToBox(p, lo, hi);
    return true;
}

bool boxBoxContact(const Shape& s, const Shape& t, float margin, ShapeContact& out,
                   bool& touching) {
    Vec3 sLo = s.center - s.halfExtents, sHi = s.center + s.halfExtents;
    Vec3 tLo = t.center - t.halfExtents, tHi = t.center + t.halfExtents;
    // Along each axis, how far s must move up or down to come free. A box sunk inside a
    // bigger one thus leaves through the nearer face (a dropped item comes out on top of
    // the floor, not out of its side), preferring up on a tie.
    const int order[3] = {1, 0, 2};
    bool found = false;
    touching = true;
    for (int axis : order) {
        float up = component(tHi, axis) - component(sLo, axis);
        float down = component(sHi, axis) - component(tLo, axis);
        if (up < 0 || down < 0) touching = false;
        if (up < -margin || down < -margin) return false;
        if (!found || up < out.depth) {
            out.depth = up;
            out.normal = axisVector(axis, 1);
            found = true;
        }
        if (down < out.depth) {
            out.depth = down;
            out.normal = axisVector(axis, -1);
        }
    }
    out.point = (Vec3::max(sLo, tLo) + Vec3::min(sHi, tHi)) * 0.5f;
    return true;
}

bool roundRoundContact(const Shape& s, const Shape& t, float margin, ShapeContact& out,
                       bool& touching) {
    float u = 0, v = 0;
    float distSq = segmentSegmentDistanceSq(s.a, s.b, t.a, t.b, u, v);
    float radii = s.radius + t.radius;
    touching = !(distSq > radii * radii);
    if (distSq > (radii + margin) * (radii + margin)) return false;
    Vec3 p = s.a + (s.b - s.a) * u;
    Vec3 q = t.a + (t.b - t.a) * v;
    float dist = std::sqrt(distSq);
    // Shapes on one axis have no preferred side: part them along x.
    out.normal = dist > 1e-6f ? (p - q) / dist : Vec3::right();
    out.depth = radii - dist;
    out.point = ((p - out.normal * s.radius) + (q + out.normal * t.radius)) * 0.5f;
    return true;
}

bool raySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxDistance, ShapeHit& out) {
    Vec3 m = o - c;
    float b = Vec3::dot(m, d);
    float disc = b * b - (Vec3::dot(m, m) - r * r);
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    out.distance = t;
    out.normal = (o + d * t - c).normalized();
    return true;
}

// The side of the cylinder around a..b (caps excluded).
bool rayCylinder(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float maxDistance, ShapeHit& out) {
    Vec3 axis = b - a;
    float dd = Vec3::dot(axis, axis);
    if (dd <= kTiny) return false;
    Vec3 m = o - a;
    float md = Vec3::dot(m, axis), nd = Vec3::dot(d, axis);
    float qa = dd - nd * nd;
    if (std::fabs(qa) <= kTiny * dd) return false;  // along the axis: only the caps can be hit
    float qb = dd * Vec3::dot(m, d) - nd * md;
    float qc = dd * (Vec3::dot(m, m) - r * r) - md * md;
    float disc = qb * qb - qa * qc;
    if (disc < 0) return false;
    float t = (-qb - std::sqrt(disc)) / qa;
    if (t < 0 || t > maxDistance) return false;
    float along = md + t * nd;
    if (along < 0 || along > dd) return false;
    Vec3 hit = o + d * t;
    out.distance = t;
    out.normal = (hit - (a + axis * (along / dd))).normalized();
    return true;
}

bool rayBox(const Shape& box, Vec3 o, Vec3 d, float maxDistance, ShapeHit& out) {
    Vec3 lo = box.center - box.halfExtents, hi = box.center + box.halfExtents;
    if (Bounds{box.center, box.halfExtents}.contains(o)) return false;
    // Slabs: the ray is inside the box after entering all three and before leaving any.
    float tEnter = -1, tExit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        float oa = component(o, axis), da = component(d, axis);
        float l = component(lo, axis), h = component(hi, axis);
        if (std::fabs(da) < kTiny) {
            if (oa < l || oa > h) return false;
            continue;
        }
        float t1 = (l - oa) / da, t2 = (h - oa) / da;
        if (std::min(t1, t2) > tEnter) {
            tEnter = std::min(t1, t2);
            out.normal = axisVector(axis, t1 < t2 ? -1.0f : 1.0f);
        }
        tExit = std::min(tExit, std::max(t1, t2));
    }
    if (tEnter < 0 || tEnter > tExit) return false;
    out.distance = tEnter;
    return true;
}

bool rayRound(const Shape& s, Vec3 o, Vec3 d, float maxDistance, ShapeHit& out) {
    if (pointSegmentDistanceSq(o, s.a, s.b) <= s.radius * s.radius) return false;
    bool any = false;
    ShapeHit hit;
    auto consider = [&](bool found) {
        if (found && (!any || hit.distance < out.distance)) {
            out = hit;
            any = true;
        }
    };
    consider(rayCylinder(o, d, s.a, s.b, s.radius, maxDistance, hit));
    consider(raySphere(o, d, s.a, s.radius, maxDistance, hit));
    consider(raySphere(o, d, s.b, s.radius, maxDistance, hit));
    return any;
}

}  // namespace

float segmentSegmentDistanceSq(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, float& s, float& t) {
    Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = Vec3::dot(d1, d1), e = Vec3::dot(d2, d2), f = Vec3::dot(d2, r);
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vec3::dot(d1, r);
        if (e <= kTiny) {
            t = 0;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vec3::dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).sqrMagnitude();
}

float segmentBoxDistanceSq(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi, float& t) {
    // The distance is convex along the segment and smooth between the points where the
    // segment crosses a face plane, so trying the best point of each piece is exact.
    Vec3 d = b - a;
    float cuts[8] = {0, 1};
    int n = 2;
    for (int axis = 0; axis < 3; ++axis) {
        float da = component(d, axis);
        if (std::fabs(da) < kTiny) continue;
        for (float plane : {component(lo, axis), component(hi, axis)}) {
            float c = (plane - component(a, axis)) / da;
            if (c > 0 && c < 1) cuts[n++] = c;
        }
    }
    // At most eight cuts: a plain insertion sort.
    for (int i = 1; i < n; ++i)
        for (int k = i; k > 0 && cuts[k] < cuts[k - 1]; --k)
            std::swap(cuts[k], cuts[k - 1]);
    t = 0;
    float best = pointBoxDistanceSq(a, lo, hi);
    auto consider = [&](float u) {
        float dist = pointBoxDistanceSq(a + d * u, lo, hi);
        if (dist < best) {
            best = dist;
            t = u;
        }
    };
    for (int i = 0; i + 1 < n; ++i) {
        float t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0) continue;
        // On this piece each axis is below, inside or above the box throughout.
        Vec3 mid = a + d * ((t0 + t1) * 0.5f);
        float quad = 0, lin = 0;
        for (int axis = 0; axis < 3; ++axis) {
            float m = component(mid, axis);
            float bound = m < component(lo, axis)   ? component(lo, axis)
                          : m > component(hi, axis) ? component(hi, axis)
                                                    : m;
            if (bound == m) continue;
            float da = component(d, axis);
            quad += da * da;
            lin += da * (component(a, axis) - bound);
        }
        float u = quad > kTiny ? std::clamp(-lin / quad, t0, t1) : t1;
        consider(u);
        consider(t1);
    }
    return best;
}

float uprightSegmentBoxDistanceSq(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi, float& t) {
    // The steps of segmentBoxDistanceSq with x and z held along the segment: they add the
    // same squares in the same order, and their zero parts leave the sums as they are.
    const float dy = b.y - a.y;
    const float ex = a.x - std::clamp(a.x, lo.x, hi.x);
    const float ez = a.z - std::clamp(a.z, lo.z, hi.z);
    const float fixedX = ex * ex, fixedZ = ez * ez;
    auto distanceSqAt = [&](float y) {
        float ey = y - std::clamp(y, lo.y, hi.y);
        return fixedX + ey * ey + fixedZ;
    };
    t = 0;
    float best = distanceSqAt(a.y);
    // Starting level with the box, or beyond it and running away from it (a unit standing on
    // a floor), no point further along comes strictly closer: the walk below would keep this.
    if (lo.y <= hi.y &&
        ((a.y >= lo.y && a.y <= hi.y) || (a.y > hi.y && !(dy < 0)) || (a.y < lo.y && !(dy > 0))))
        return best;
    float cuts[4] = {0, 1};
    int n = 2;
    if (!(std::fabs(dy) < kTiny))
        for (float plane : {lo.y, hi.y}) {
            float c = (plane - a.y) / dy;
            if (c > 0 && c < 1) cuts[n++] = c;
        }
    for (int i = 1; i < n; ++i)
        for (int k = i; k > 0 && cuts[k] < cuts[k - 1]; --k)
            std::swap(cuts[k], cuts[k - 1]);
    auto consider = [&](float u) {
        float dist = distanceSqAt(a.y + dy * u);
        if (dist < best) {
            best = dist;
            t = u;
        }
    };
    for (int i = 0; i + 1 < n; ++i) {
        float t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0) continue;
        float m = a.y + dy * ((t0 + t1) * 0.5f);
        float bound = m < lo.y ? lo.y : m > hi.y ? hi.y : m;
        float quad = 0, lin = 0;
        if (bound != m) {
            quad += dy * dy;
            lin += dy * (a.y - bound);
        }
        float u = quad > kTiny ? std::clamp(-lin / quad, t0, t1) : t1;
        consider(u);
        consider(t1);
    }
    return best;
}

bool overlaps(const Shape& s, const Shape& t) {
    if (s.kind == Shape::Kind::Box && t.kind == Shape::Kind::Box)
        return Bounds{s.center, s.halfExtents}.intersects({t.center, t.halfExtents});
    if (s.kind == Shape::Kind::Round && t.kind == Shape::Kind::Round) {
        float u = 0, v = 0;
        float r = s.radius + t.radius;
        return segmentSegmentDistanceSq(s.a, s.b, t.a, t.b, u, v) <= r * r;
    }
    const Shape& round = s.kind == Shape::Kind::Round ? s : t;
    const Shape& box = s.kind == Shape::Kind::Box ? s : t;
    float u = 0;
    return roundBoxDistanceSq(round, box.center - box.halfExtents, box.center + box.halfExtents,
                              u) <= round.radius * round.radius;
}

bool contact(const Shape& s, const Shape& t, float margin, ShapeContact& out, bool& touching) {
    if (s.kind == Shape::Kind::Box && t.kind == Shape::Kind::Box)
        return boxBoxContact(s, t, margin, out, touching);
    if (s.kind == Shape::Kind::Round && t.kind == Shape::Kind::Round)
        return roundRoundContact(s, t, margin, out, touching);
    if (s.kind == Shape::Kind::Round) return roundBoxContact(s, t, margin, out, touching);
    if (!roundBoxContact(t, s, margin, out, touching)) return false;
    out.normal = -out.normal;
    return true;
}

bool contact(const Shape& s, const Shape& t, float margin, ShapeContact& out) {
    bool touching = false;
    return contact(s, t, margin, out, touching);
}

bool raycast(const Shape& s, Vec3 origin, Vec3 direction, float maxDistance, ShapeHit& out) {
    Vec3 d = direction.normalized();
    if (d == Vec3::zero() || maxDistance < 0) return false;
    return s.kind == Shape::Kind::Box ? rayBox(s, origin, d, maxDistance, out)
                                      : rayRound(s, origin, d, maxDistance, out);
}

}  // namespace geometry

}  // namespace qv
