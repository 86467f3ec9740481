/*
 * Finds the boxes that overlap a query box, where it can without testing them all. build copies
 * the boxes, works out the cells each covers on x and z, and files the small ones in one block of
 * lists or in a sorted list, the rest in large_. query tests its candidates exactly, and scans
 * everything when boxes are few or the query is wide. It sees only the copies, so build must run
 * again after boxes move.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
// Boxes over more cells than this go to the list that is tested against everything.
constexpr int64_t kMaxCellsPerBox = 16;
// Keeps coordinate + limit in [0, 2^21), so it is never negative in key, and differences of
// coordinates fit an int32_t.
constexpr int32_t kCoordinateLimit = 1 << 20;
// The largest block of cells kept as one array (a stage is a few hundred).
constexpr int64_t kMaxBlockCells = 1 << 16;
// Over this few boxes (a stage's walls, floors and crates) a plain scan beats the cells.
constexpr size_t kPlainScanBoxes = 32;
}  // namespace

// The limits come before the cast because casting an out-of-range float is undefined. Boxes far
// out share the border cells, which only costs extra tests. With cells of 2, -0.5 falls in cell
// -1.
int32_t BroadPhase::cellCoordinate(float v) const {
    float c = std::floor(v / cellSize_);
    if (!(c > -kCoordinateLimit)) return -kCoordinateLimit;  // also catches NaN
    if (c > kCoordinateLimit - 1) return kCoordinateLimit - 1;
    return static_cast<int32_t>(c);
}

BroadPhase::CellRange BroadPhase::cellsOf(const Corners& b) const {
    // A box turned inside out (negative extents) still overlaps what its corners span.
    Vec3 lo = Vec3::min(b.lo, b.hi), hi = Vec3::max(b.lo, b.hi);
    return {cellCoordinate(lo.x), cellCoordinate(lo.z), cellCoordinate(hi.x), cellCoordinate(hi.z)};
}

uint64_t BroadPhase::key(int32_t x, int32_t z) {
    return (uint64_t(uint32_t(x + kCoordinateLimit)) << 32) | uint32_t(z + kCoordinateLimit);
}

// The cell must lie inside area_. With x0 = 0 and z running from 0 to 4, cell (2, 1) is 2 * 5 + 1
// = 11.
size_t BroadPhase::blockCell(int32_t x, int32_t z) const {
    return static_cast<size_t>(int64_t(x - area_.x0) * (area_.z1 - area_.z0 + 1) + (z - area_.z0));
}

void BroadPhase::build(const std::vector<Bounds>& boxes) {
    boxes_.clear();
    for (const Bounds& b : boxes)
        boxes_.push_back({b.min(), b.max()});
    cells_.clear();
    large_.clear();
    area_ = {0, 0, -1, -1};
    for (uint32_t i = 0; i < boxes_.size(); ++i) {
        const CellRange r = cellsOf(boxes_[i]);
        cells_.push_back(r);
        if (r.count() > kMaxCellsPerBox) {
            // Left out of area_, so one long floor does not stretch the block.
            large_.push_back(i);
        } else if (area_.empty()) {
            area_ = r;
        } else {
            area_ = {std::min(area_.x0, r.x0), std::min(area_.z0, r.z0), std::max(area_.x1, r.x1),
                     std::max(area_.z1, r.z1)};
        }
    }
    block_ = !area_.empty() && area_.count() <= kMaxBlockCells;
    if (block_)
        buildBlock();
    else
        buildEntries();
}

void BroadPhase::buildBlock() {
    // Counted first, then filled in index order, so each cell's list is ascending.
    blockStarts_.assign(static_cast<size_t>(area_.count()) + 1, 0);
    auto eachCell = [this](auto&& visit) {
        for (uint32_t i = 0; i < boxes_.size(); ++i) {
            const CellRange& r = cells_[i];
            if (r.count() > kMaxCellsPerBox) continue;
            for (int32_t x = r.x0; x <= r.x1; ++x)
                for (int32_t z = r.z0; z <= r.z1; ++z)
                    visit(blockCell(x, z), i);
        }
    };
    // Counts go one place up so that the running sum leaves starts: cells holding 2, 0 and 1 boxes
    // give 0, 2, 2, 3.
    eachCell([this](size_t cell, uint32_t) { ++blockStarts_[cell + 1]; });
    for (size_t c = 1; c < blockStarts_.size(); ++c)
        blockStarts_[c] += blockStarts_[c - 1];
    blockItems_.resize(blockStarts_.back());
    // A separate write position per cell, since filling must leave blockStarts_ intact for query.
    blockFill_.assign(blockStarts_.begin(), blockStarts_.end() - 1);
    eachCell([this](size_t cell, uint32_t i) { blockItems_[blockFill_[cell]++] = i; });
}

void BroadPhase::buildEntries() {
    entries_.clear();
    for (uint32_t i = 0; i < boxes_.size(); ++i) {
        const CellRange& r = cells_[i];
        if (r.count() > kMaxCellsPerBox) continue;
        for (int32_t x = r.x0; x <= r.x1; ++x)
            for (int32_t z = r.z0; z <= r.z1; ++z)
                entries_.push_back({key(x, z), i});
    }
    // Entries of one cell must be adjacent for the binary search in query.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.index < b.index;
    });
}

void BroadPhase::query(const Bounds& bounds, std::vector<uint32_t>& out) const {
    out.clear();
    const Corners box{bounds.min(), bounds.max()};
    auto scan = [&] {
        for (uint32_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i].overlaps(box)) out.push_back(i);
    };
    // scan visits boxes in index order, so its result needs no sort.
    if (boxes_.size() <= kPlainScanBoxes) return scan();
    CellRange r = cellsOf(box);
    if (r.count() > kMaxCellsPerBox * 4) return scan();
    auto take = [&](uint32_t i) {
        // Sharing a cell is not enough, as the grid ignores y and cells are coarse.
        if (boxes_[i].overlaps(box)) out.push_back(i);
    };
    if (block_) {
        // Only the part of the query inside the block can hold anything.
        const int32_t x0 = std::max(r.x0, area_.x0), x1 = std::min(r.x1, area_.x1);
        // A query beside the block gives x0 > x1 or z0 > z1, and the loops do nothing.
        const int32_t z0 = std::max(r.z0, area_.z0), z1 = std::min(r.z1, area_.z1);
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t z = z0; z <= z1; ++z) {
                const size_t c = blockCell(x, z);
                for (uint32_t k = blockStarts_[c]; k < blockStarts_[c + 1]; ++k)
                    take(blockItems_[k]);
            }
    } else {
        for (int32_t x = r.x0; x <= r.x1; ++x)
            for (int32_t z = r.z0; z <= r.z1; ++z) {
                uint64_t cell = key(x, z);
                auto it = std::lower_bound(entries_.begin(), entries_.end(), cell,
                                           [](const Entry& e, uint64_t c) { return e.cell < c; });
                for (; it != entries_.end() && it->cell == cell; ++it)
                    take(it->index);
            }
    }
    for (uint32_t l : large_)
        take(l);
    std::sort(out.begin(), out.end());
    // A box spanning several visited cells was added once for each; sorting has put the copies
    // side by side.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace qv
