#pragma once
#include "engine/math/bounds.h"
#include "engine/math/vec.h"

namespace qv {

// A collision shape in world space: an axis-aligned box, or every point within `radius` of
// the segment a..b (a sphere when a == b, a capsule otherwise).
struct Shape {
    enum class Kind { Box, Round };
    Kind kind = Kind::Box;
    Vec3 center;       // box
    Vec3 halfExtents;  // box
    Vec3 a, b;         // round: the segment's ends
    float radius = 0;  // round

    static Shape box(Vec3 center, Vec3 halfExtents);
    static Shape sphere(Vec3 center, float radius);
    static Shape capsule(Vec3 a, Vec3 b, float radius);

    Bounds bounds() const;
    // Built field by field: a copy then changed in place makes the solver's every look wait
    // for the copy's stores.
    Shape moved(Vec3 delta) const {
        return {kind, center + delta, halfExtents, a + delta, b + delta, radius};
    }
};

// How two solid shapes meet. `normal` points from the second shape towards the first;
// `depth` is how far the first must move along it to come free (negative: the gap).
struct ShapeContact {
    Vec3 point;
    Vec3 normal;
    float depth = 0;
};

// Where a ray enters a shape.
struct ShapeHit {
    float distance = 0;
    Vec3 normal;
};

namespace geometry {

// True when the shapes share at least one point (touching counts).
bool overlaps(const Shape& s, const Shape& t);
// The contact of two shapes no more than `margin` apart; false when they are farther.
bool contact(const Shape& s, const Shape& t, float margin, ShapeContact& out);
// The same, and whether they touch with no margin at all (`out` is then what a look with no
// margin gives), so one look answers both. `touching` is false whenever the result is, for
// any margin of at least 0.
bool contact(const Shape& s, const Shape& t, float margin, ShapeContact& out, bool& touching);
// The first point along the ray within maxDistance. A ray that starts inside the shape
// does not hit it.
bool raycast(const Shape& s, Vec3 origin, Vec3 direction, float maxDistance, ShapeHit& out);

// Helpers, exposed for their tests.
// Squared distance between segments p0..p1 and q0..q1, with the parameters of the closest
// points on each.
float segmentSegmentDistanceSq(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, float& s, float& t);
// Squared distance between the segment a..b and the box lo..hi, with the segment parameter
// of a closest point.
float segmentBoxDistanceSq(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi, float& t);
// The same for a segment whose x and z do not change along it (an upright unit's), with the
// very same result, in fewer steps.
float uprightSegmentBoxDistanceSq(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi, float& t);

}  // namespace geometry

}  // namespace qv
