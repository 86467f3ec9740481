#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/desktop/icon_atlas.h"
#include "tests/test_support.h"

// Every sprite the content may name is drawn by the atlas: a glyph, not an empty cell; the
// plain shapes have no dark fringe; each smaller copy is the same shape, and a widget gets the
// copy that suits its size.
namespace {

struct Cell {
    int x0, y0, side;
};
Cell cellOf(const app::IconAtlas& atlas, qv::Rect uv) {
    return {static_cast<int>(std::lround(uv.x * atlas.width())),
            static_cast<int>(std::lround(uv.y * atlas.height())),
            static_cast<int>(std::lround(uv.width * atlas.width()))};
}
int alphaAt(const app::IconAtlas& atlas, int x, int y) {
    return atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3];
}

TEST(IconAtlasTest, EverySpriteTheContentListsIsDrawn) {
    std::ifstream in(qvtest::sourcePath("content/ui/sprites.json"));
    nlohmann::json list = nlohmann::json::parse(in, nullptr, true, true);
    ASSERT_TRUE(list.contains("sprites"));
    app::IconAtlas atlas;
    const auto& px = atlas.pixels();
    for (const auto& entry : list["sprites"]) {
        std::string name = entry.get<std::string>();
        qv::Rect uv;
        ASSERT_TRUE(atlas.find(name, uv)) << name;
        int x0 = static_cast<int>(uv.x * atlas.width()),
            y0 = static_cast<int>(uv.y * atlas.height());
        int side = static_cast<int>(uv.width * atlas.width()), covered = 0;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x)
                if (px[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] > 128) ++covered;
        // Some of the cell is drawn, and not all of it (shapes keep a margin).
        EXPECT_GT(covered, side * side / 20) << name;
        EXPECT_LT(covered, side * side) << name;
    }
}

// The plain shapes (tinted by the image colour, drawn without an outline) are white in every
// texel of their cell, the clear ones too: a texel filtered at the edge mixes in no dark.
TEST(IconAtlasTest, PlainShapesKeepTheirColourOutIntoTheirClearEdge) {
    app::IconAtlas atlas;
    const auto& px = atlas.pixels();
    for (const char* name : {"circle", "ring", "rounded"}) {
        SCOPED_TRACE(name);
        qv::Rect uv;
        ASSERT_TRUE(atlas.find(name, uv));
        int x0 = static_cast<int>(uv.x * atlas.width()),
            y0 = static_cast<int>(uv.y * atlas.height());
        int side = static_cast<int>(uv.width * atlas.width()), dark = 0, edge = 0;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) {
                const uint8_t* t = &px[(static_cast<size_t>(y) * atlas.width() + x) * 4];
                if (t[3] > 0 && t[3] < 255) ++edge;
                if (std::min({t[0], t[1], t[2]}) < 250) ++dark;
            }
        EXPECT_GT(edge, 0) << "the edge is smoothed";
        EXPECT_EQ(dark, 0) << "texels darker than the shape";
    }
}

// Each copy covers the same share of its cell as the largest (the shape drawn smaller, not
// cut or shifted), and the texels round it are clear, so a filtered read at its edge takes
// in nothing of the sprite beside it.
TEST(IconAtlasTest, SmallerCopiesAreTheSameShapeWithAClearGutter) {
    app::IconAtlas atlas;
    for (const std::string& name : atlas.names()) {
        SCOPED_TRACE(name);
        auto coverage = [&](const Cell& c) {
            double sum = 0;
            for (int y = c.y0; y < c.y0 + c.side; ++y)
                for (int x = c.x0; x < c.x0 + c.side; ++x)
                    sum += alphaAt(atlas, x, y) / 255.0;
            return sum / (c.side * c.side);
        };
        qv::Rect largest;
        ASSERT_TRUE(atlas.find(name, largest));
        const double full = coverage(cellOf(atlas, largest));
        for (float pixels : {64.0f, 32.0f, 16.0f}) {
            qv::Rect uv;
            ASSERT_TRUE(atlas.find(name, pixels, uv));
            const Cell c = cellOf(atlas, uv);
            ASSERT_EQ(c.side, static_cast<int>(pixels));
            EXPECT_NEAR(coverage(c), full, 0.06) << pixels << " texels";
            for (int i = -1; i <= c.side; ++i)
                for (auto [x, y] :
                     {std::pair{c.x0 + i, c.y0 - 1}, std::pair{c.x0 + i, c.y0 + c.side},
                      std::pair{c.x0 - 1, c.y0 + i}, std::pair{c.x0 + c.side, c.y0 + i}})
                    EXPECT_EQ(alphaAt(atlas, x, y), 0) << pixels << " texels, at " << x << "," << y;
        }
    }
}

// A widget shows the smallest copy at least as large as it is drawn, the largest when it is
// drawn larger still; the sprites stay above the rows left free for texts.
TEST(IconAtlasTest, AWidgetGetsTheSmallestCopyAtLeastItsSize) {
    app::IconAtlas atlas;
    const std::pair<float, int> cases[] = {{300, 128}, {128, 128}, {90, 128}, {64.5f, 128},
                                           {64, 64},   {40, 64},   {32, 32},  {17, 32},
                                           {16, 16},   {5, 16},    {0, 16}};
    for (auto [pixels, side] : cases) {
        qv::Rect uv;
        ASSERT_TRUE(atlas.find("fist", pixels, uv));
        const Cell c = cellOf(atlas, uv);
        EXPECT_EQ(c.side, side) << "drawn " << pixels << " pixels across";
        EXPECT_LE(c.y0 + c.side, atlas.spriteRows());
    }
    qv::Rect uv;
    EXPECT_FALSE(atlas.find("no such sprite", 32, uv));
}

// A disc or a ring is drawn as the polygon round the part of it that shows: every texel a
// filtered read outside that polygon (or inside a ring's hole) could take in is clear.
TEST(IconAtlasTest, RoundSpritesAreClearOutsideTheirBounds) {
    app::IconAtlas atlas;
    for (const char* name : {"circle", "ring"}) {
        for (float pixels : {128.0f, 64.0f, 32.0f, 16.0f}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(pixels));
            qv::Rect uv;
            ASSERT_TRUE(atlas.find(name, pixels, uv));
            const Cell c = cellOf(atlas, uv);
            float outer = 0, inner = 0;
            ASSERT_TRUE(
                app::IconAtlas::roundBounds(name, static_cast<float>(c.side), outer, inner));
            const float read = std::sqrt(2.0f) / static_cast<float>(c.side);
            int shown = 0;
            for (int y = 0; y < c.side; ++y)
                for (int x = 0; x < c.side; ++x) {
                    const float fx =
                        (static_cast<float>(x) + 0.5f) / static_cast<float>(c.side) - 0.5f;
                    const float fy =
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(c.side) - 0.5f;
                    const float d = std::sqrt(fx * fx + fy * fy);
                    const int alpha = alphaAt(atlas, c.x0 + x, c.y0 + y);
                    if (alpha > 0) ++shown;
                    if (d >= outer - read || (inner > 0 && d <= inner + read)) {
                        EXPECT_EQ(alpha, 0) << "texel " << x << "," << y;
                    }
                }
            EXPECT_GT(shown, c.side * c.side / 8);
        }
    }
    float outer = 0, inner = 0;
    EXPECT_FALSE(app::IconAtlas::roundBounds("fist", 128, outer, inner));
}

}  // namespace
