#include "engine/physics/pair_finder.h"

#include <algorithm>

namespace qv {

namespace {
bool sweepsBefore(float minXA, uint32_t a, float minXB, uint32_t b) {
    return minXA != minXB ? minXA < minXB : a < b;
}
}  // namespace

void PairFinder::find(const std::vector<Bounds>& boxes, const std::vector<bool>& moving,
                      std::vector<Pair>& out) {
    out.clear();
    stillIndex_.clear();
    freshStill_.clear();
    corners_.resize(boxes.size());
    const bool sameMovers = moving == lastMoving_;
    if (!sameMovers) order_.clear();
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        const Bounds& b = boxes[i];
        if (!moving[i]) {
            stillIndex_.push_back(i);
            freshStill_.push_back(b);
            continue;
        }
        corners_[i] = {b.min(), b.max()};
        if (!sameMovers) order_.push_back(i);
    }
    sweep_.clear();
    unswept_.clear();
    for (uint32_t i : order_) {
        const float lo = corners_[i].lo.x, hi = corners_[i].hi.x;
        // A box with no number in x overlaps nothing; one turned inside out still may.
        if (lo <= hi)
            sweep_.push_back({lo, hi, i});
        else if (hi < lo)
            sweep_.push_back({hi, lo, i});
        else
            unswept_.push_back(i);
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
    sortSweep(sameMovers);
    const SweepEntry* const sweep = sweep_.data();
    const size_t swept = sweep_.size();
    for (size_t e = 0; e < swept; ++e) {
        const uint32_t i = sweep[e].index;
        const float endX = sweep[e].maxX;
        const Corners box = corners_[i];
        for (size_t f = e + 1; f < swept && sweep[f].minX <= endX; ++f) {
            const uint32_t j = sweep[f].index;
            const Corners& other = corners_[j];
            // Bounds::intersects, from the corners worked out once a call; z first, as boxes
            // that meet along x on a floor mostly stand apart across it.
            if (other.lo.z <= box.hi.z && other.hi.z >= box.lo.z && other.lo.x <= box.hi.x &&
                other.hi.x >= box.lo.x && other.lo.y <= box.hi.y && other.hi.y >= box.lo.y)
                out.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    sortPairs(out, boxes.size());

    order_.clear();
    for (const SweepEntry& e : sweep_)
        order_.push_back(e.index);
    order_.insert(order_.end(), unswept_.begin(), unswept_.end());
    lastMoving_ = moving;
}

void PairFinder::sortSweep(bool nearlySorted) {
    auto before = [](const SweepEntry& a, const SweepEntry& b) {
        return sweepsBefore(a.minX, a.index, b.minX, b.index);
    };
    if (nearlySorted) {
        // Insertion sort, linear on the last step's order; a crowd that was shuffled
        // (teleports, a new scene) uses up the allowance and is sorted from scratch.
        size_t allowance = 8 * sweep_.size() + 64;
        for (size_t k = 1; k < sweep_.size(); ++k) {
            const SweepEntry entry = sweep_[k];
            size_t at = k;
            for (; at > 0 && allowance > 0 && before(entry, sweep_[at - 1]); --at, --allowance)
                sweep_[at] = sweep_[at - 1];
            sweep_[at] = entry;
            if (allowance == 0) break;
        }
        if (allowance > 0) return;
    }
    std::sort(sweep_.begin(), sweep_.end(), before);
}

void PairFinder::sortPairs(std::vector<Pair>& pairs, size_t boxCount) {
    // Two stable counting passes, by the higher index and then the lower: linear in the
    // pairs and the boxes, where a comparison sort grows faster than the crowd's pairs.
    sortedPairs_.resize(pairs.size());
    auto pass = [this, boxCount](const std::vector<Pair>& from, std::vector<Pair>& to,
                                 uint32_t Pair::*key) {
        counts_.assign(boxCount + 1, 0);
        for (const Pair& p : from)
            ++counts_[p.*key + 1];
        for (size_t k = 1; k <= boxCount; ++k)
            counts_[k] += counts_[k - 1];
        for (const Pair& p : from)
            to[counts_[p.*key]++] = p;
    };
    pass(pairs, sortedPairs_, &Pair::second);
    pass(sortedPairs_, pairs, &Pair::first);
}

}  // namespace qv
