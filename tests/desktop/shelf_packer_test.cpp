// Texts packed into a shared texture area: every place is inside the area and apart from the
// others by a clear texel, the area fills up rather than overflowing, and emptied it takes
// rectangles again from the start.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/desktop/shelf_packer.h"

namespace {

struct Placed {
    int x, y, w, h;
};

bool apart(const Placed& a, const Placed& b) {
    // One clear texel between them, to the right of and below each.
    return a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x || a.y + a.h + 1 <= b.y ||
           b.y + b.h + 1 <= a.y;
}

TEST(ShelfPackerTest, PlacesStayInsideAndApartUntilTheAreaIsFull) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> width(4, 120), height(10, 60);
        app::ShelfPacker packer(512, 256);
        for (int round = 0; round < 2; ++round) {
            std::vector<Placed> placed;
            int area = 0;
            for (int misses = 0; misses < 20;) {
                const int w = width(random), h = height(random);
                app::ShelfPacker::Spot at;
                if (!packer.place(w, h, at)) {
                    ++misses;
                    continue;
                }
                const Placed p{at.x, at.y, w, h};
                EXPECT_GE(p.x, 0);
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.x + p.w, 512);
                EXPECT_LE(p.y + p.h, 256);
                for (const Placed& other : placed)
                    ASSERT_TRUE(apart(p, other)) << p.x << "," << p.y << " " << w << "x" << h;
                placed.push_back(p);
                area += w * h;
            }
            // Full means most of it is used, not that the shelves ran out early.
            EXPECT_GT(area, 512 * 256 / 2) << "round " << round;
            packer.clear();
            EXPECT_TRUE(packer.empty());
        }
    }
}

TEST(ShelfPackerTest, RefusesWhatCannotFit) {
    app::ShelfPacker packer(100, 50);
    app::ShelfPacker::Spot at;
    EXPECT_FALSE(packer.place(100, 10, at)) << "no room for the clear texel beside it";
    EXPECT_FALSE(packer.place(10, 50, at));
    EXPECT_FALSE(packer.place(0, 10, at));
    EXPECT_TRUE(packer.empty());
    EXPECT_TRUE(packer.place(99, 49, at));
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_FALSE(packer.place(1, 1, at)) << "the one shelf is full";
}

}  // namespace
