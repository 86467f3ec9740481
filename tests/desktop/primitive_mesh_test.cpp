#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/primitive_meshes.h"

// The round primitives' levels of detail: coarser levels have fewer triangles but the same
// size, their bounding spheres hold every vertex, and smaller roundings on screen get coarser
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

// A limb's segments follow its thickness on screen, not its length; an ellipsoid's follow its
// widest axis.
TEST(PrimitiveMeshTest, TheLevelFollowsTheRoundingNotTheLength) {
    const qv::Vec3 thinLimb(0.1f, 0.6f, 0.12f);
    EXPECT_FLOAT_EQ(app::roundingRadius(MeshKind::Cylinder, thinLimb), 0.06f);
    EXPECT_FLOAT_EQ(app::roundingRadius(MeshKind::Capsule, thinLimb), 0.06f);
    EXPECT_FLOAT_EQ(app::roundingRadius(MeshKind::Sphere, thinLimb), 0.3f);
    EXPECT_LT(app::roundingRadius(MeshKind::Cylinder, thinLimb),
              app::boundingRadius(MeshKind::Cylinder) * 0.6f);
    for (MeshKind flat : {MeshKind::Box, MeshKind::Plane, MeshKind::Quad})
        EXPECT_EQ(app::roundingRadius(flat, thinLimb), 0);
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

// Back faces are culled by their winding, so every triangle of a closed shape must have an
// area and wind the same way about its outward normal (counter-clockwise by the right-hand rule,
// which the engine's left-handed view shows clockwise on screen), or it vanishes from view.
TEST(PrimitiveMeshTest, EveryTriangleOfAClosedShapeWindsTheSameWayAboutItsOutwardNormal) {
    for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder})
        for (int detail = 0; detail < app::kDetailLevels; ++detail) {
            ASSERT_TRUE(app::isClosed(kind));
            app::MeshData d = app::makeMesh(kind, detail);
            auto point = [&](unsigned i, int offset) {
                const float* v = &d.vertices[i * 6 + static_cast<size_t>(offset)];
                return qv::Vec3(v[0], v[1], v[2]);
            };
            int faces = 0;
            for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
                unsigned a = d.indices[t], b = d.indices[t + 1], c = d.indices[t + 2];
                qv::Vec3 face =
                    qv::Vec3::cross(point(b, 0) - point(a, 0), point(c, 0) - point(a, 0));
                // A triangle without area shows nothing and still costs its setup.
                EXPECT_GT(face.magnitude(), 1e-6f) << "kind " << static_cast<int>(kind) << " level "
                                                   << detail << " triangle " << t / 3;
                qv::Vec3 outward = point(a, 3) + point(b, 3) + point(c, 3);
                EXPECT_GT(qv::Vec3::dot(face, outward), 0)
                    << "kind " << static_cast<int>(kind) << " level " << detail << " triangle "
                    << t / 3;
                ++faces;
            }
            EXPECT_GE(faces, 8);  // the coarsest sphere is an octahedron
        }
    EXPECT_FALSE(app::isClosed(MeshKind::Plane));
    EXPECT_FALSE(app::isClosed(MeshKind::Quad));
}

}  // namespace
