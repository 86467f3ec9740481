#include "engine/physics/pair_finder.h"

#include <algorithm>

namespace qv {

void PairFinder::find(const std::vector<Bounds>& boxes, const std::vector<bool>& moving,
                      std::vector<Pair>& out) {
    out.clear();
    stillIndex_.clear();
    freshStill_.clear();
    sweep_.clear();
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        const Bounds& b = boxes[i];
        if (!moving[i]) {
            stillIndex_.push_back(i);
            freshStill_.push_back(b);
            continue;
        }
        const float lo = b.center.x - b.extents.x, hi = b.center.x + b.extents.x;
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
        const Bounds& box = boxes[i];
        for (size_t f = e + 1; f < sweep_.size() && sweep_[f].minX <= sweep_[e].maxX; ++f) {
            const uint32_t j = sweep_[f].index;
            if (boxes[j].intersects(box)) out.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    std::sort(out.begin(), out.end());
}

}  // namespace qv
