#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/broad_phase.h"

namespace qv::test {
namespace {

std::vector<Bounds> scatteredBoxes(uint32_t seed, int count) {
    Random random(seed);
    std::vector<Bounds> boxes;
    for (int i = 0; i < count; ++i) {
        Vec3 c{random.range(-30.0f, 30.0f), random.range(-2.0f, 2.0f), random.range(-5.0f, 5.0f)};
        Vec3 e{random.range(0.1f, 1.5f), random.range(0.1f, 1.5f), random.range(0.1f, 1.5f)};
        // Now and then a long one (floors, walls) that spans many cells.
        if (i % 17 == 0) e.x = 25;
        boxes.push_back({c, e});
    }
    return boxes;
}

TEST(BroadPhase, QueryFindsEveryOverlappingBoxOnce) {
    // Many boxes in the cells, and a stage's handful that is scanned; close together, and
    // with one far away, which spreads the grid too wide to keep every cell.
    for (int count : {200, 30})
        for (bool oneFarAway : {false, true}) {
            SCOPED_TRACE(oneFarAway ? "one far away" : "close together");
            SCOPED_TRACE(count);
            std::vector<Bounds> boxes = scatteredBoxes(7, count);
            const size_t far = static_cast<size_t>(count) / 4;
            if (oneFarAway) boxes.insert(boxes.begin() + far, Bounds{{1e6f, 0, -1e6f}, {1, 1, 1}});
            // Grown by a negative margin, a thin box turns inside out.
            boxes[20].extents = {-1.5f, 1, -1.2f};
            boxes[21].extents.x = -1.5f;
            BroadPhase grid;
            grid.build(boxes);
            Random random(11);
            for (int q = 0; q < 60; ++q) {
                // Small probes, and a few wide ones that take the slow path.
                float reach = q % 10 == 0 ? 40.0f : random.range(0.1f, 3.0f);
                Bounds probe{{random.range(-30.0f, 30.0f), 0, random.range(-5.0f, 5.0f)},
                             {reach, 1, reach}};
                if (q == 59) probe = boxes[far];  // right on the far one, or the one in its place
                if (q == 58) probe = boxes[20];   // inside out itself
                if (q == 57) probe = {boxes[21].center, {2, 2, 2}};
                std::vector<uint32_t> found;
                grid.query(probe, found);
                std::vector<uint32_t> expected;
                for (uint32_t i = 0; i < boxes.size(); ++i)
                    if (boxes[i].intersects(probe)) expected.push_back(i);
                EXPECT_EQ(found, expected) << "probe " << q;
            }
        }
}

TEST(BroadPhase, FarAndBrokenCoordinatesStayInTheGrid) {
    std::vector<Bounds> boxes{{{1e9f, 0, 0}, {1, 1, 1}},
                              {{1e9f, 0, 0.5f}, {1, 1, 1}},
                              {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {1, 1, 1}}};
    BroadPhase grid;
    grid.build(boxes);
    std::vector<uint32_t> found;
    grid.query(boxes[0], found);
    EXPECT_EQ(found, (std::vector<uint32_t>{0, 1}));
    grid.query({{0, 0, 0}, {1, 1, 1}}, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace qv::test
