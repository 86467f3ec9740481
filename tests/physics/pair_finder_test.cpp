#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/pair_finder.h"

namespace qv::test {
namespace {

using Pairs = std::vector<PairFinder::Pair>;

Pairs everyPair(const std::vector<Bounds>& boxes, const std::vector<bool>& moving) {
    Pairs out;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if ((moving[i] || moving[j]) && boxes[i].intersects(boxes[j])) out.emplace_back(i, j);
    return out;
}

// A stage of long floors and walls, crates, and a crowd of units that walk about; now and
// then a crate is pushed, one joins or one leaves, so the still part changes between calls.
TEST(PairFinder, FindsWhatTestingEveryPairFindsStepAfterStep) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Random random(seed);
        std::vector<Bounds> boxes;
        std::vector<bool> moving;
        auto addStage = [&] {
            boxes.push_back({{-20, -0.5f, 0}, {40, 0.5f, 4}});
            boxes.push_back({{-20, 2, 4}, {40, 2, 0.2f}});
            boxes.push_back({{-20, 2, -4}, {40, 2, 0.2f}});
            moving.insert(moving.end(), 3, false);
        };
        addStage();
        for (int i = 0; i < 120; ++i) {
            const bool unit = i % 4 != 0;
            Vec3 c{random.range(-55.0f, 15.0f), unit ? 1.0f : 0.4f, random.range(-3.5f, 3.5f)};
            Vec3 e = unit ? Vec3{0.42f, 1.0f, 0.42f} : Vec3{0.4f, 0.4f, 0.4f};
            boxes.push_back({c, e});
            moving.push_back(unit);
        }
        PairFinder finder;
        Pairs found;
        int unitsMet = 0;
        for (int step = 0; step < 40; ++step) {
            for (uint32_t i = 0; i < boxes.size(); ++i)
                if (moving[i])
                    boxes[i].center +=
                        Vec3{random.range(-0.3f, 0.3f), 0, random.range(-0.3f, 0.3f)};
            switch (step % 5) {
                case 1:  // a crate is pushed
                    for (uint32_t i = 0; i < boxes.size(); ++i)
                        if (!moving[i] && boxes[i].extents.x < 1) {
                            boxes[i].center.x += 0.5f;
                            break;
                        }
                    break;
                case 2:  // one leaves
                    boxes.erase(boxes.begin() + 10);
                    moving.erase(moving.begin() + 10);
                    break;
                case 3:  // a crate comes, where there may be units
                    boxes.push_back({{random.range(-55.0f, 15.0f), 0.4f, 0}, {0.4f, 0.4f, 0.4f}});
                    moving.push_back(false);
                    break;
                default:
                    break;
            }
            // Now and then a unit is flung far: a wide box over many cells.
            if (step == 17) boxes[50].extents = {30, 1, 3};
            finder.find(boxes, moving, found);
            ASSERT_EQ(found, everyPair(boxes, moving)) << "step " << step;
            for (auto [i, j] : found)
                unitsMet += moving[i] && moving[j];
        }
        EXPECT_GT(unitsMet, 40 * 20) << "the crowd was dense enough to meet";
    }
}

// The sweep starts from the order of the call before while the same boxes move: a crowd
// that is scattered anew, that stays put, or whose boxes lose and regain their numbers must
// still give every pair.
TEST(PairFinder, AnOrderKeptFromTheCallBeforeNeverHidesAPair) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Random random(11);
    std::vector<Bounds> boxes{{{-20, -0.5f, 0}, {40, 0.5f, 4}}};
    std::vector<bool> moving{false};
    for (int i = 0; i < 150; ++i) {
        boxes.push_back(
            {{random.range(-30.0f, 10.0f), 1, random.range(-3.5f, 3.5f)}, {0.42f, 1, 0.42f}});
        moving.push_back(true);
    }
    PairFinder finder;
    Pairs found;
    for (int call = 0; call < 12; ++call) {
        for (uint32_t i = 1; i < boxes.size(); ++i) {
            switch (call % 4) {
                case 0:  // scattered anew: far from the order before
                    boxes[i].center = {random.range(-30.0f, 10.0f), 1, random.range(-3.5f, 3.5f)};
                    break;
                case 1:  // a small step
                    boxes[i].center.x += random.range(-0.2f, 0.2f);
                    break;
                case 2:  // some lose their numbers
                    if (i % 9 == 0) boxes[i].center.x = nan;
                    break;
                default:  // and get them back
                    if (std::isnan(boxes[i].center.x))
                        boxes[i].center.x = random.range(-30.0f, 10.0f);
                    break;
            }
        }
        finder.find(boxes, moving, found);
        ASSERT_EQ(found, everyPair(boxes, moving)) << "call " << call;
    }
}

TEST(PairFinder, BoxesWithoutNumbersMeetNothingAndInsideOutOnesAreStillTested) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Bounds> boxes{{{0, 0, 0}, {1, 1, 1}},      {{0.5f, 0, 0}, {1, 1, 1}},
                              {{nan, 0, 0}, {1, 1, 1}},    {{0, nan, 0}, {1, 1, 1}},
                              {{0, 0, 0}, {-0.2f, 1, 1}},  {{1e9f, 0, 0}, {1, 1, 1}},
                              {{1e9f, 0, 0.5f}, {1, 1, 1}}};
    for (std::vector<bool> moving :
         {std::vector<bool>(boxes.size(), true),
          std::vector<bool>{true, false, true, false, true, false, true}}) {
        PairFinder finder;
        Pairs found;
        finder.find(boxes, moving, found);
        EXPECT_EQ(found, everyPair(boxes, moving));
    }
}

}  // namespace
}  // namespace qv::test
