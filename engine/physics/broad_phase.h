#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"

namespace qv {

// A uniform grid over the ground plane (x and z) that finds which boxes may touch. Boxes
// spanning many cells (floors, long walls) are kept aside and tested against everything.
// Results come in index order, so whoever walks them does so deterministically.
class BroadPhase {
  public:
    explicit BroadPhase(float cellSize = 2.0f) : cellSize_(cellSize) {}

    void build(const std::vector<Bounds>& boxes);
    // The boxes overlapping `box`, ascending.
    void query(const Bounds& box, std::vector<uint32_t>& out) const;

  private:
    struct CellRange {
        int32_t x0, z0, x1, z1;
        int64_t count() const { return int64_t(x1 - x0 + 1) * (z1 - z0 + 1); }
        bool empty() const { return x0 > x1; }
    };
    struct Entry {
        uint64_t cell;
        uint32_t index;
    };
    // A box by its corners, as Bounds::intersects reads them.
    struct Corners {
        Vec3 lo, hi;
        bool overlaps(const Corners& o) const {
            return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y &&
                   lo.z <= o.hi.z && hi.z >= o.lo.z;
        }
    };
    CellRange cellsOf(const Corners& b) const;
    int32_t cellCoordinate(float v) const;
    static uint64_t key(int32_t x, int32_t z);
    size_t blockCell(int32_t x, int32_t z) const;
    void buildBlock();
    void buildEntries();

    float cellSize_;
    std::vector<Corners> boxes_;
    std::vector<CellRange> cells_;  // of each box
    std::vector<uint32_t> large_;
    // Where the grid boxes lie: the cells they cover, as one block of lists when that block
    // is small enough (boxes of cell c: blockItems_[blockStarts_[c] .. blockStarts_[c + 1]],
    // ascending), and as a list sorted by cell, then index, when boxes are scattered far.
    CellRange area_{0, 0, -1, -1};
    bool block_ = false;
    std::vector<uint32_t> blockStarts_, blockItems_, blockFill_;
    std::vector<Entry> entries_;
};

}  // namespace qv
