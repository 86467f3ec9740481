#include "engine/physics/query_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {
constexpr int32_t kCoordinateLimit = 1 << 20;
// A ray crossing more columns than this tests every slot instead of walking the grid.
constexpr int64_t kMaxRayColumns = 4096;
// Rounding room when a ray's path is turned into cells: a cell too many costs a lookup, a
// cell too few a missed hit.
constexpr float kCellSlack = 1e-3f;

float axis(Vec3 v, int a) {
    return a == 0 ? v.x : v.z;
}
}  // namespace

int32_t QueryIndex::cellCoordinate(float v) const {
    float c = std::floor(v / cellSize_);
    if (!(c > -kCoordinateLimit)) return -kCoordinateLimit;  // also catches NaN
    if (c > kCoordinateLimit - 1) return kCoordinateLimit - 1;
    return static_cast<int32_t>(c);
}

QueryIndex::CellRange QueryIndex::cellsOf(const Bounds& b) const {
    Vec3 lo = b.min(), hi = b.max();
    return {cellCoordinate(lo.x), cellCoordinate(lo.z), cellCoordinate(hi.x), cellCoordinate(hi.z)};
}

uint64_t QueryIndex::key(int32_t x, int32_t z) {
    return (uint64_t(uint32_t(x + kCoordinateLimit)) << 32) | uint32_t(z + kCoordinateLimit);
}

uint32_t QueryIndex::add(Collider& c) {
    slots_.push_back({});
    slots_.back().collider = &c;
    testedIn_.push_back(0);
    ++live_;
    return static_cast<uint32_t>(slots_.size() - 1);
}

void QueryIndex::remove(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.collider) return;
    unplace(slot);
    s.collider = nullptr;
    --live_;
}

void QueryIndex::clear() {
    slots_.clear();
    cells_.clear();
    large_.clear();
    testedIn_.clear();
    live_ = 0;
    used_ = {0, 0, -1, -1};
}

void QueryIndex::update(uint32_t slot, const Shape& shape) {
    Slot& s = slots_[slot];
    s.shape = shape;
    const Bounds before = s.bounds;
    s.bounds = shape.bounds();
    // The cells follow x and z alone: a body that only settles onto the floor, as every
    // standing one does each step, keeps its place without working its cells out again.
    if (s.placed && s.bounds.center.x == before.center.x && s.bounds.center.z == before.center.z &&
        s.bounds.extents.x == before.extents.x && s.bounds.extents.z == before.extents.z)
        return;
    CellRange cells = cellsOf(s.bounds);
    bool large = cells.count() > kMaxCellsPerBox;
    // A collider that turns or moves within its cells keeps its place in the grid.
    if (s.placed && s.large == large && (large || s.cells == cells)) return;
    unplace(slot);
    s.cells = cells;
    s.large = large;
    place(slot);
}

void QueryIndex::place(uint32_t slot) {
    Slot& s = slots_[slot];
    s.placed = true;
    if (s.large) {
        large_.insert(std::lower_bound(large_.begin(), large_.end(), slot), slot);
        return;
    }
    const CellRange& r = s.cells;
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z)
            cells_[key(x, z)].push_back(slot);
    if (used_.x0 > used_.x1) {
        used_ = r;
    } else {
        used_ = {std::min(used_.x0, r.x0), std::min(used_.z0, r.z0), std::max(used_.x1, r.x1),
                 std::max(used_.z1, r.z1)};
    }
}

void QueryIndex::unplace(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.placed) return;
    s.placed = false;
    if (s.large) {
        auto it = std::lower_bound(large_.begin(), large_.end(), slot);
        if (it != large_.end() && *it == slot) large_.erase(it);
        return;
    }
    const CellRange& r = s.cells;
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            auto it = cells_.find(key(x, z));
            if (it != cells_.end()) std::erase(it->second, slot);
        }
}

void QueryIndex::overlapping(const Bounds& box, std::vector<uint32_t>& out) const {
    out.clear();
    CellRange r = cellsOf(box);
    if (r.count() > kMaxQueryCells) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].placed && slots_[i].bounds.intersects(box)) out.push_back(i);
        return;
    }
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            auto it = cells_.find(key(x, z));
            if (it == cells_.end()) continue;
            for (uint32_t i : it->second)
                if (slots_[i].bounds.intersects(box)) out.push_back(i);
        }
    for (uint32_t l : large_)
        if (slots_[l].bounds.intersects(box)) out.push_back(l);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void QueryIndex::consider(uint32_t slot, float maxDistance, RayTest test,
                          std::optional<RayHit>& best) {
    if (testedIn_[slot] == rayCount_) return;
    testedIn_[slot] = rayCount_;
    std::optional<ShapeHit> hit = test(slot, best ? best->hit.distance : maxDistance);
    if (!hit) return;
    const float d = hit->distance;
    if (!best || d < best->hit.distance || (d == best->hit.distance && slot < best->slot))
        best = RayHit{slot, *hit};
}

std::optional<QueryIndex::RayHit> QueryIndex::raycast(Vec3 origin, Vec3 direction,
                                                      float maxDistance, RayTest test) {
    if (++rayCount_ == 0) {  // wrapped: no slot may look tested already
        std::fill(testedIn_.begin(), testedIn_.end(), 0);
        rayCount_ = 1;
    }
    std::optional<RayHit> best;
    for (uint32_t l : large_)
        consider(l, maxDistance, test, best);
    if (used_.x0 > used_.x1) return best;

    // The part of the ray over the cells in use, as parameters along it.
    float t0 = 0, t1 = maxDistance;
    const float lo[2] = {static_cast<float>(used_.x0) * cellSize_,
                         static_cast<float>(used_.z0) * cellSize_};
    const float hi[2] = {static_cast<float>(used_.x1 + 1) * cellSize_,
                         static_cast<float>(used_.z1 + 1) * cellSize_};
    for (int a = 0; a < 2; ++a) {
        float o = axis(origin, a), d = axis(direction, a);
        if (d == 0) {
            if (o < lo[a] || o > hi[a]) return best;
            continue;
        }
        float ta = (lo[a] - o) / d, tb = (hi[a] - o) / d;
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
    }
    if (!(t0 <= t1)) return best;

    // Column by column along the axis the ray runs along most; in each column, the cells of
    // the other axis that the ray's stretch there covers.
    const int major = std::fabs(direction.x) >= std::fabs(direction.z) ? 0 : 1;
    const int minor = 1 - major;
    const float om = axis(origin, major), dm = axis(direction, major);
    const float on = axis(origin, minor), dn = axis(direction, minor);
    // A ray with no sideways part stays in one column (and its far end may be infinite).
    const int32_t first = cellCoordinate(dm == 0 ? om : om + dm * t0);
    const int32_t last = cellCoordinate(dm == 0 ? om : om + dm * t1);
    const int32_t step = last >= first ? 1 : -1;
    if (int64_t(last - first) * step + 1 > kMaxRayColumns) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].placed) consider(i, maxDistance, test, best);
        return best;
    }
    for (int32_t column = first;; column += step) {
        float enter = t0, leave = t1;
        if (dm != 0) {
            float near = static_cast<float>(step > 0 ? column : column + 1) * cellSize_;
            float far = static_cast<float>(step > 0 ? column + 1 : column) * cellSize_;
            enter = std::max(t0, (near - om) / dm);
            leave = std::min(t1, (far - om) / dm);
        }
        float a = dn == 0 ? on : on + dn * enter, b = dn == 0 ? on : on + dn * leave;
        int32_t from = cellCoordinate(std::min(a, b) - kCellSlack);
        int32_t to = cellCoordinate(std::max(a, b) + kCellSlack);
        for (int32_t m = from; m <= to; ++m) {
            auto it = cells_.find(major == 0 ? key(column, m) : key(m, column));
            if (it == cells_.end()) continue;
            for (uint32_t i : it->second)
                consider(i, maxDistance, test, best);
        }
        // Whatever lies in the columns beyond is hit no nearer than where the ray leaves
        // this one.
        if (best && best->hit.distance < leave - kCellSlack) break;
        if (column == last) break;
    }
    return best;
}

}  // namespace qv
