// Materials read from content files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/render_types.h"
#include "tests/test_support.h"

using namespace qv;

namespace {

// Loads go through the Assets of this runtime, whose content directory must be set before the
// first get.
TEST(MaterialContentTest, ReadsMaterialsByName) {
    registerRenderTypes();
    Runtime rt;
    Assets& content = Assets::of(rt);
    content.setContentDir(qvtest::sourcePath("tests/render/fixtures"));
    const auto* skin = content.get<Material>(AssetKind::Material, "Skin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name, "Skin");
    EXPECT_FLOAT_EQ(skin->color.g, 0.7f);
    EXPECT_FLOAT_EQ(skin->getFloat("_MatCapStrength"), 1.7f);
    const auto* sky = content.get<Material>(AssetKind::Material, "Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->shader, "Sky");
    // Black is the fallback, so a colour missing from the file would read as 0 and fail. 0x66 /
    // 255 is 0.4.
    EXPECT_FLOAT_EQ(sky->getColor("top", Color::black()).b, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(sky->getColor("bottom", Color::black()).g, 0.8f);
    // Checked last, so that it covers the loading of both materials.
    EXPECT_TRUE(content.report().ok());
}

}  // namespace
