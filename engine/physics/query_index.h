#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/physics/shape.h"

namespace qv {

class Collider;

// The colliders the queries see, each with its world shape, in a grid over the ground plane
// (x and z) that is updated one collider at a time as it moves. Slots are handed out in the
// order colliders join, and results come in slot order, so queries are deterministic.
// Boxes spanning many cells (floors, long walls) are kept aside and tested against everything.
class QueryIndex {
  public:
    explicit QueryIndex(float cellSize = 2.0f) : cellSize_(cellSize) {}

    // A new slot after every existing one; its shape is set by update().
    uint32_t add(Collider& c);
    void remove(uint32_t slot);
    void update(uint32_t slot, const Shape& shape);
    void clear();

    // Slots handed out so far, removed ones included (their collider is null).
    uint32_t slotCount() const { return static_cast<uint32_t>(slots_.size()); }
    uint32_t liveCount() const { return live_; }
    Collider* collider(uint32_t slot) const { return slots_[slot].collider; }
    const Shape& shape(uint32_t slot) const { return slots_[slot].shape; }

    // The live slots whose boxes overlap `box`, ascending.
    void overlapping(const Bounds& box, std::vector<uint32_t>& out) const;
    // Whether `accept` takes a live slot whose box overlaps `box`. Slots are offered in no
    // set order, some more than once, and the search stops at the first one taken.
    template <class Accept>
    bool anyOverlapping(const Bounds& box, Accept&& accept) const;

    // Where along a ray a slot's shape is hit, if it is, within `reach`. It refers to the
    // caller's function object, which must outlive it, so a ray cast allocates nothing.
    class RayTest {
      public:
        template <class Test>
        explicit RayTest(const Test& test)
            : test_(&test), call_([](const void* t, uint32_t slot, float reach) {
                  return (*static_cast<const Test*>(t))(slot, reach);
              }) {}
        std::optional<ShapeHit> operator()(uint32_t slot, float reach) const {
            return call_(test_, slot, reach);
        }

      private:
        const void* test_;
        std::optional<ShapeHit> (*call_)(const void*, uint32_t, float);
    };
    struct RayHit {
        uint32_t slot;
        ShapeHit hit;
    };
    // The nearest slot `test` reports along the ray (direction of length 1) within
    // maxDistance, with the hit `test` reported for it; of equally near ones the lowest slot.
    // Walks the cells the ray crosses, nearest first, and stops once no farther cell can hold
    // anything nearer.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, RayTest test);

  private:
    // Boxes over more cells than this go to the list that is tested against everything.
    static constexpr int64_t kMaxCellsPerBox = 16;
    // A query box over more cells than this tests every slot instead.
    static constexpr int64_t kMaxQueryCells = kMaxCellsPerBox * 4;

    struct CellRange {
        int32_t x0, z0, x1, z1;
        int64_t count() const { return int64_t(x1 - x0 + 1) * (z1 - z0 + 1); }
        bool operator==(const CellRange&) const = default;
    };
    struct Slot {
        Collider* collider = nullptr;  // null: removed
        Shape shape;
        Bounds bounds;
        bool placed = false;  // in the grid or the large list
        bool large = false;
        CellRange cells{};
    };

    CellRange cellsOf(const Bounds& b) const;
    int32_t cellCoordinate(float v) const;
    static uint64_t key(int32_t x, int32_t z);
    void place(uint32_t slot);
    void unplace(uint32_t slot);
    // Tests a slot against the ray once per ray cast.
    void consider(uint32_t slot, float maxDistance, RayTest test, std::optional<RayHit>& best);

    float cellSize_;
    std::vector<Slot> slots_;
    uint32_t live_ = 0;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> large_;  // ascending
    // The cells any grid box has used since the last clear (never shrinks before then).
    CellRange used_{0, 0, -1, -1};
    std::vector<uint32_t> testedIn_;  // per slot: the ray cast that last tested it
    uint32_t rayCount_ = 0;
};

template <class Accept>
bool QueryIndex::anyOverlapping(const Bounds& box, Accept&& accept) const {
    auto takes = [&](uint32_t slot) { return slots_[slot].bounds.intersects(box) && accept(slot); };
    // The large boxes first: a probe for the ground meets the floor there, before the probe's
    // cells are worked out.
    for (uint32_t l : large_)
        if (takes(l)) return true;
    const CellRange r = cellsOf(box);
    if (r.count() > kMaxQueryCells) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].placed && !slots_[i].large && takes(i)) return true;
        return false;
    }
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            auto it = cells_.find(key(x, z));
            if (it == cells_.end()) continue;
            for (uint32_t i : it->second)
                if (takes(i)) return true;
        }
    return false;
}

}  // namespace qv
