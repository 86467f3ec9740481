#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/desktop/icon_atlas.h"
#include "tests/test_support.h"

// Every sprite the content may name is drawn by the atlas: a glyph, not an empty cell; the
// plain shapes have no dark fringe.
namespace {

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
        int x0 = static_cast<int>(uv.x * atlas.size()), y0 = static_cast<int>(uv.y * atlas.size());
        int side = static_cast<int>(uv.width * atlas.size()), covered = 0;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x)
                if (px[(static_cast<size_t>(y) * atlas.size() + x) * 4 + 3] > 128) ++covered;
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
        int x0 = static_cast<int>(uv.x * atlas.size()), y0 = static_cast<int>(uv.y * atlas.size());
        int side = static_cast<int>(uv.width * atlas.size()), dark = 0, edge = 0;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) {
                const uint8_t* t = &px[(static_cast<size_t>(y) * atlas.size() + x) * 4];
                if (t[3] > 0 && t[3] < 255) ++edge;
                if (std::min({t[0], t[1], t[2]}) < 250) ++dark;
            }
        EXPECT_GT(edge, 0) << "the edge is smoothed";
        EXPECT_EQ(dark, 0) << "texels darker than the shape";
    }
}

}  // namespace
