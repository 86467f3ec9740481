// The big punch blows up the fighter's hand bone: in the frame the window draws, the glove on
// that hand grows with it and the knuckles stay a band on the fist, not a slab beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/desktop/scene_collector.h"
#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/figure.h"
#include "game/game_types.h"
#include "tests/test_support.h"

namespace {

// The lengths of the matrix's first three columns are the scales along the mesh's own axes,
// whatever its rotation. A mirrored axis still gives a positive length.
qv::Vec3 sizeOf(const app::MeshDraw& m) {
    auto column = [&](int c) {
        return qv::Vec3{m.model.m[c * 4], m.model.m[c * 4 + 1], m.model.m[c * 4 + 2]}.magnitude();
    };
    return {column(0), column(1), column(2)};
}

// The matrix is stored column by column, so elements 12 to 14 hold the translation.
qv::Vec3 centreOf(const app::MeshDraw& m) {
    return {m.model.m[12], m.model.m[13], m.model.m[14]};
}

// Alpha is left out of the comparison.
bool sameColour(qv::Color a, qv::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f;
}

class BigFistTest : public ::testing::Test {
  protected:
    // The types and the content folder are set up before the prefab is instantiated. A failed
    // ASSERT here keeps the test body from running, so the body can use the pointers unchecked.
    void SetUp() override {
        game::registerGameTypes();
        qv::Screen::setSize(1280, 720);
        qv::Assets::of(rt).setContentDir(qvtest::sourcePath("content"));
        auto* eye = rt.createObject("camera");
        eye->tag = "MainCamera";
        eye->transform()->setPosition({0, 1.2f, -4});
        eye->addComponent<qv::Camera>();
        fighter = qv::Assets::of(rt).instantiate("Fighter", {0, 0, 0});
        ASSERT_NE(fighter, nullptr);
        figure = fighter->getComponentInChildren<qv::Figure>();
        ASSERT_NE(figure, nullptr);
        hand = fighter->transform()->find("Model/WeaponBone");
        ASSERT_NE(hand, nullptr);
        qv::Transform* knuckles = hand->find("Knuckles");
        ASSERT_NE(knuckles, nullptr);
        // The knuckles are switched on explicitly, since the test needs them drawn.
        knuckles->gameObject()->setActive(true);
    }

    // The meshes drawn in `colour`, after a frame that places the weapon bone on the hand.
    std::vector<app::MeshDraw> drawn(qv::Color colour) {
        // The tick comes first so that the frame collected shows a scale set just before the call.
        // Each call moves the game on by a sixtieth of a second.
        rt.tick(1.0f / 60);
        app::ParticleSeeds seeds;
        std::vector<app::MeshDraw> out;
        for (const app::Frame3D& view : app::collectFrame(rt, 1280, 720, seeds).scenes)
            for (const app::MeshDraw& m : view.meshes)
                if (sameColour(m.color, colour)) out.push_back(m);
        return out;
    }

    // The pointers below refer to objects living in this runtime, so they are good only as long as
    // it is.
    qv::Runtime rt;
    qv::GameObject* fighter = nullptr;
    qv::Figure* figure = nullptr;
    qv::Transform* hand = nullptr;
};

TEST_F(BigFistTest, TheGloveGrowsWithItsHandBoneAndTheKnucklesStayOnIt) {
    const qv::Color ring{0.9f, 0.72f, 0.25f, 1};
    // Scale 1 is the control: both gloves must then be the same size to within 1%.
    for (float scale : {1.0f, 8.0f}) {
        SCOPED_TRACE(scale);
        hand->setLocalScale(qv::Vec3::one() * scale);
        std::vector<app::MeshDraw> gloves;
        // Colour alone could also match other parts of the figure, so only spheres count as
        // gloves.
        for (const app::MeshDraw& m : drawn(figure->gloves))
            if (m.kind == app::MeshKind::Sphere) gloves.push_back(m);
        ASSERT_EQ(gloves.size(), 2u) << "a glove on each hand";
        // The smaller glove is the measure for the untouched hand. If it is 0.1 wide at scale 8,
        // the other must be 0.8 wide, give or take 0.008 on the hand.
        const float small = std::min(sizeOf(gloves[0]).x, sizeOf(gloves[1]).x);
        const auto big = std::max_element(gloves.begin(), gloves.end(), [](auto& a, auto& b) {
            return sizeOf(a).x < sizeOf(b).x;
        });
        const float fist = sizeOf(*big).x;
        EXPECT_NEAR(fist / small, scale, 0.01f * scale) << "only the blown-up hand grows";

        // The knuckles are found by their colour alone, so exactly one mesh in the frame may have
        // it.
        const std::vector<app::MeshDraw> knuckles = drawn(ring);
        ASSERT_EQ(knuckles.size(), 1u);
        const qv::Vec3 band = sizeOf(knuckles[0]);
        // Both limits are shares of the fist, so they serve at either scale. For a fist 0.8 wide,
        // the band may measure up to 0.96 and its centre lie up to 0.48 away.
        EXPECT_LE(std::max({band.x, band.y, band.z}), 1.2f * fist)
            << "the knuckles no wider than the fist they are on";
        EXPECT_LE(qv::Vec3::distance(centreOf(knuckles[0]), centreOf(*big)), 0.6f * fist)
            << "the knuckles on the fist, not beside it";
    }
}

}  // namespace
