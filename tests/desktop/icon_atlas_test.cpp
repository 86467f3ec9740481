#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/desktop/icon_atlas.h"
#include "tests/test_support.h"

// Every sprite the content may name is drawn by the atlas: a glyph, not an empty cell.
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

}  // namespace
