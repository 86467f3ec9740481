#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/physics/broad_phase.h"

namespace qv {

// Which boxes of a step may touch: every overlapping pair with at least one moving box, once,
// as (lower index, higher index) in ascending order. What does not move stays in a grid that
// is built again only when one of its boxes changed, appeared or left; moving boxes are swept
// along x, so their cost follows the pairs that are really close, not the crowd around them.
class PairFinder {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;
    void find(const std::vector<Bounds>& boxes, const std::vector<bool>& moving,
              std::vector<Pair>& out);

  private:
    struct SweepEntry {
        float minX, maxX;
        uint32_t index;
    };

    // A moving box by its corners, as Bounds::intersects reads them.
    struct Corners {
        Vec3 lo, hi;
    };

    void sortSweep(bool nearlySorted);
    void sortPairs(std::vector<Pair>& pairs, size_t boxCount);

    BroadPhase grid_;
    std::vector<Bounds> still_, freshStill_;  // the grid's boxes, and this call's
    std::vector<uint32_t> stillIndex_;        // index of each of them among all boxes
    std::vector<SweepEntry> sweep_;
    std::vector<Corners> corners_;  // by index among all boxes; only moving ones are set
    std::vector<uint32_t> found_;
    // The moving boxes in the last call's sweep order (those with no number in x last), and
    // which boxes moved then: while the same boxes move, the sweep starts from that order,
    // which a step's moves barely change.
    std::vector<uint32_t> order_, unswept_;
    std::vector<bool> lastMoving_;
    std::vector<uint32_t> counts_;
    std::vector<Pair> sortedPairs_;
};

}  // namespace qv
