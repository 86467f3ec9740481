#pragma once
#include "engine/math/vec.h"

namespace qv {

// Axis-aligned box given by its centre and half sizes.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    // Faces count as inside.
    bool contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool intersects(const Bounds& o) const {
        Vec3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // Grows to include the point.
    void encapsulate(Vec3 p) { *this = fromMinMax(Vec3::min(min(), p), Vec3::max(max(), p)); }
    bool operator==(const Bounds&) const = default;
};

}  // namespace qv
