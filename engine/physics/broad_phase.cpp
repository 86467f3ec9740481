#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
// Boxes over more cells than this go to the list that is tested against everything.
constexpr int64_t kMaxCellsPerBox = 16;
constexpr int32_t kCoordinateLimit = 1 << 20;
}  // namespace

int32_t BroadPhase::cellCoordinate(float v) const {
    float c = std::floor(v / cellSize_);
    if (!(c > -kCoordinateLimit)) return -kCoordinateLimit;  // also catches NaN
    if (c > kCoordinateLimit - 1) return kCoordinateLimit - 1;
    return static_cast<int32_t>(c);
}

BroadPhase::CellRange BroadPhase::cellsOf(const Bounds& b) const {
    Vec3 lo = b.min(), hi = b.max();
    return {cellCoordinate(lo.x), cellCoordinate(lo.z), cellCoordinate(hi.x), cellCoordinate(hi.z)};
}

uint64_t BroadPhase::key(int32_t x, int32_t z) {
    return (uint64_t(uint32_t(x + kCoordinateLimit)) << 32) | uint32_t(z + kCoordinateLimit);
}

void BroadPhase::build(const std::vector<Bounds>& boxes) {
    boxes_ = boxes;
    entries_.clear();
    large_.clear();
    for (uint32_t i = 0; i < boxes_.size(); ++i) {
        CellRange r = cellsOf(boxes_[i]);
        if (r.count() > kMaxCellsPerBox) {
            large_.push_back(i);
            continue;
        }
        for (int32_t x = r.x0; x <= r.x1; ++x)
            for (int32_t z = r.z0; z <= r.z1; ++z)
                entries_.push_back({key(x, z), i});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.index < b.index;
    });
}

void BroadPhase::query(const Bounds& box, std::vector<uint32_t>& out) const {
    out.clear();
    CellRange r = cellsOf(box);
    if (r.count() > kMaxCellsPerBox * 4) {
        for (uint32_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i].intersects(box)) out.push_back(i);
        return;
    }
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            uint64_t cell = key(x, z);
            auto it = std::lower_bound(entries_.begin(), entries_.end(), cell,
                                       [](const Entry& e, uint64_t c) { return e.cell < c; });
            for (; it != entries_.end() && it->cell == cell; ++it)
                if (boxes_[it->index].intersects(box)) out.push_back(it->index);
        }
    for (uint32_t l : large_)
        if (boxes_[l].intersects(box)) out.push_back(l);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace qv
