#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/primitive_meshes.h"

// The round primitives' levels of detail: coarser levels have fewer triangles but the same
// size, their bounding spheres hold every vertex, and smaller shapes on screen get coarser
// levels.
namespace {

using app::MeshKind;

TEST(PrimitiveMeshTest, CoarserLevelsKeepTheShapesSizeWithFewerTriangles) {
    for (MeshKind kind : {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder}) {
        size_t previous = SIZE_MAX;
        for (int detail = 0; detail < app::kDetailLevels; ++detail) {
            app::MeshData d = app::makeMesh(kind, detail);
            ASSERT_FALSE(d.indices.empty());
            EXPECT_LT(d.indices.size(), previous) << "level " << detail;
            previous = d.indices.size();
            float top = -1e9f, widest = 0;
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6) {
                float x = d.vertices[v], y = d.vertices[v + 1], z = d.vertices[v + 2];
                top = std::max(top, y);
                widest = std::max(widest, std::sqrt(x * x + z * z));
                EXPECT_LE(std::sqrt(x * x + y * y + z * z), app::boundingRadius(kind) + 1e-4f);
            }
            EXPECT_NEAR(top, kind == MeshKind::Sphere ? 0.5f : 1.0f, 1e-5f);
            EXPECT_NEAR(widest, 0.5f, 1e-5f) << "level " << detail;
        }
    }
}

TEST(PrimitiveMeshTest, TheLevelFollowsTheSizeOnScreen) {
    EXPECT_EQ(app::detailForPixels(400), 0);
    EXPECT_EQ(app::detailForPixels(48), 0);
    EXPECT_EQ(app::detailForPixels(20), 1);
    EXPECT_EQ(app::detailForPixels(3), app::kDetailLevels - 1);
    for (float px = 1; px < 500; px *= 1.5f)
        EXPECT_GE(app::detailForPixels(px), app::detailForPixels(px * 1.5f));
}

TEST(PrimitiveMeshTest, BoxesAndFlatsHoldInTheirBoundingSpheres) {
    for (MeshKind kind : {MeshKind::Box, MeshKind::Plane, MeshKind::Quad}) {
        app::MeshData d = app::makeMesh(kind);
        for (size_t v = 0; v + 5 < d.vertices.size(); v += 6) {
            float x = d.vertices[v], y = d.vertices[v + 1], z = d.vertices[v + 2];
            EXPECT_LE(std::sqrt(x * x + y * y + z * z), app::boundingRadius(kind) + 1e-4f);
        }
    }
}

}  // namespace
