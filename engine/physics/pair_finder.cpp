#include "engine/physics/pair_finder.h"

#include <algorithm>

namespace qv {

void PairFinder::find(const std::vector<Bounds>& boxes, const std::vector<bool>& moving,
                      std::vector<Pair>& out) {
    out.clear();
    stillIndex_.clear();
    freshStill_.clear();
    sweep_.clear();
    corners_.resize(boxes.size());
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        const Bounds& b = boxes[i];
        if (!moving[i]) {
            stillIndex_.push_back(i);
            freshStill_.push_back(b);
            continue;
        }
        corners_[i] = {b.min(), b.max()};
        const float lo = corners_[i].lo.x, hi = corners_[i].hi.x;
        // A box with no number in x overlaps nothing; one turned inside out still may.
        if (lo <= hi)
            sweep_.push_back({lo, hi, i});
        else if (hi < lo)
            sweep_.push_back({hi, lo, i});
    }

    if (freshStill_ != still_) {
        still_.swap(freshStill_);
        grid_.build(still_);
    }
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        if (!moving[i]) continue;
        grid_.query(boxes[i], found_);
        for (uint32_t k : found_) {
            const uint32_t j = stillIndex_[k];
            out.emplace_back(std::min(i, j), std::max(i, j));
        }
    }

    // In order of where they start along x, each moving box meets only those that start
    // before it ends.
    std::sort(sweep_.begin(), sweep_.end(), [](const SweepEntry& a, const SweepEntry& b) {
        return a.minX != b.minX ? a.minX < b.minX : a.index < b.index;
    });
    for (size_t e = 0; e < sweep_.size(); ++e) {
        const uint32_t i = sweep_[e].index;
        const Corners& box = corners_[i];
        for (size_t f = e + 1; f < sweep_.size() && sweep_[f].minX <= sweep_[e].maxX; ++f) {
            const uint32_t j = sweep_[f].index;
            const Corners& other = corners_[j];
            // Bounds::intersects, from the corners worked out once a call.
            if (other.lo.x <= box.hi.x && other.hi.x >= box.lo.x && other.lo.y <= box.hi.y &&
                other.hi.y >= box.lo.y && other.lo.z <= box.hi.z && other.hi.z >= box.lo.z)
                out.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    std::sort(out.begin(), out.end(), [](const Pair& a, const Pair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
}

}  // namespace qv
