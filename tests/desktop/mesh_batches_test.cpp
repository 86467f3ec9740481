/*
 * Checks how MeshBatches::build turns a list of visible meshes into instances and runs. Helpers
 * make meshes that differ in shape, distance and glow, then wrap them as VisibleMesh entries with
 * a level of detail and a depth. The build call reorders that list in place, so afterwards entry i
 * of the list and instance i describe the same mesh, and each run names a stretch of both by first
 * and count. Its flag picks opaque (false) or transparent (true) ordering.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/mesh_batches.h"
#include "engine/math/mat4.h"

// Primitives are drawn as runs of instances: every visible mesh once, opaque ones in one run per
// shape and level of detail, transparent ones far to near.
namespace {

using app::MeshDraw;
using app::MeshKind;
using app::VisibleMesh;
using qv::Vec3;

MeshDraw at(MeshKind kind, float z, float glow = 0) {
    MeshDraw m;
    m.kind = kind;
    m.model = qv::Mat4::translation(Vec3(0, 0, z));
    m.glow = glow;
    return m;
}

// Entries point into meshes, so that vector must outlive the result and not grow meanwhile;
// details needs one value per mesh. Depth is the squared z (element 14 of the matrix), so z = 9
// gives 81.
std::vector<VisibleMesh> visibleOf(const std::vector<MeshDraw>& meshes,
                                   const std::vector<int>& details) {
    std::vector<VisibleMesh> v;
    for (size_t i = 0; i < meshes.size(); ++i)
        v.push_back({&meshes[i], details[i], meshes[i].model.m[14] * meshes[i].model.m[14]});
    return v;
}

TEST(MeshBatchesTest, OpaqueMeshesShareOneRunPerShapeAndLevelNearestFirst) {
    std::vector<MeshDraw> meshes = {at(MeshKind::Capsule, 9), at(MeshKind::Box, 4),
                                    at(MeshKind::Capsule, 2), at(MeshKind::Capsule, 5),
                                    at(MeshKind::Box, 1),     at(MeshKind::Capsule, 3)};
    std::vector<VisibleMesh> visible = visibleOf(meshes, {0, 0, 0, 1, 0, 0});
    app::MeshBatches b;
    b.build(visible, false);
    ASSERT_EQ(b.instances.size(), meshes.size());
    ASSERT_EQ(b.batches.size(), 3u);  // boxes, capsules at level 0, the capsule at level 1
    size_t next = 0;
    for (const app::MeshBatch& run : b.batches) {
        // Runs must follow one another without gap or overlap: here they start at 0, 2 and 5.
        EXPECT_EQ(run.first, next);
        next += run.count;
        // Starts afresh for each run, since depth rises only within one: the boxes end at 16 and
        // the next capsules begin at 4.
        float previous = -1;
        for (size_t i = run.first; i < run.first + run.count; ++i) {
            EXPECT_EQ(visible[i].mesh->kind, run.kind);
            EXPECT_EQ(visible[i].detail, run.detail);
            EXPECT_GE(visible[i].depth, previous) << "nearest first";
            previous = visible[i].depth;
            EXPECT_EQ(b.instances[i].model[14], visible[i].mesh->model.m[14]);
        }
    }
    EXPECT_EQ(next, meshes.size());
    // The level 0 capsules at z = 2, 3 and 9.
    EXPECT_EQ(b.batches[1].count, 3u);
    EXPECT_EQ(b.batches[2].detail, 1);
}

TEST(MeshBatchesTest, TransparentMeshesKeepFarToNearAcrossShapes) {
    std::vector<MeshDraw> meshes = {at(MeshKind::Box, 3, 0.3f), at(MeshKind::Sphere, 5),
                                    at(MeshKind::Box, 9, 0.9f), at(MeshKind::Box, 7, 0.7f)};
    std::vector<VisibleMesh> visible = visibleOf(meshes, {0, 0, 0, 0});
    app::MeshBatches b;
    b.build(visible, true);
    std::vector<float> glows;
    for (const app::MeshInstance& in : b.instances)
        glows.push_back(in.glow);
    // Depths 81, 49, 25 and 9. The glow serves as each mesh's label, the sphere's being 0.
    EXPECT_EQ(glows, (std::vector<float>{0.9f, 0.7f, 0, 0.3f}));
    // The sphere lies between the boxes in depth, so joining all three boxes in one run would
    // break the far to near order.
    ASSERT_EQ(b.batches.size(), 3u);  // the two far boxes, the sphere, the near box
    EXPECT_EQ(b.batches[0].count, 2u);
    EXPECT_EQ(b.batches[1].kind, MeshKind::Sphere);
    EXPECT_EQ(b.batches[2].first, 3u);
}

TEST(MeshBatchesTest, MirroredShapesGetRunsOfTheirOwn) {
    std::vector<MeshDraw> meshes = {at(MeshKind::Box, 1), at(MeshKind::Box, 2),
                                    at(MeshKind::Box, 3), at(MeshKind::Box, 4)};
    // One negative scale turns a shape inside out, two turn it back.
    meshes[1].model = meshes[1].model * qv::Mat4::scale(Vec3(-1, 1, 1));
    meshes[3].model = meshes[3].model * qv::Mat4::scale(Vec3(-2, -1, 1));
    EXPECT_TRUE(app::isMirrored(meshes[1].model));
    EXPECT_FALSE(app::isMirrored(meshes[3].model));
    // Rotation and translation leave handedness alone; the scale's product, -0.5, decides.
    EXPECT_TRUE(app::isMirrored(
        qv::Mat4::trs(Vec3(1, 0, 0), qv::Quat::euler(10, 40, 0), Vec3(1, 1, -0.5f))));
    std::vector<VisibleMesh> visible = visibleOf(meshes, {0, 0, 0, 0});
    app::MeshBatches b;
    b.build(visible, false);
    ASSERT_EQ(b.batches.size(), 2u);
    EXPECT_FALSE(b.batches[0].mirrored);
    EXPECT_EQ(b.batches[0].count, 3u);
    EXPECT_TRUE(b.batches[1].mirrored);
    // The scale is multiplied on the right, so the translation is untouched and z = 2 still
    // identifies the mirrored box.
    EXPECT_EQ(b.instances[b.batches[1].first].model[14], 2);
}

TEST(MeshBatchesTest, AnInstanceCarriesItsColourAndANormalMatrixForStretchedShapes) {
    MeshDraw m;
    m.kind = MeshKind::Box;
    m.model = qv::Mat4::trs(Vec3(1, 2, 3), qv::Quat::euler(0, 0, 30), Vec3(3, 1, 1));
    m.color = {0.1f, 0.2f, 0.3f, 0.4f};
    std::vector<MeshDraw> meshes = {m};
    std::vector<VisibleMesh> visible = visibleOf(meshes, {2});
    app::MeshBatches b;
    b.build(visible, false);
    ASSERT_EQ(b.instances.size(), 1u);
    const app::MeshInstance& in = b.instances[0];
    EXPECT_EQ(in.color[3], 0.4f);
    EXPECT_EQ(in.color[1], 0.2f);
    // A surface slanted in the box's own space keeps its normal square to the surface after
    // the stretch.
    Vec3 normal(1, 1, 0), along(1, -1, 0);
    // The normal matrix is stored column by column, three floats each.
    auto byNormal = [&](Vec3 v) {
        return Vec3(in.normal[0] * v.x + in.normal[3] * v.y + in.normal[6] * v.z,
                    in.normal[1] * v.x + in.normal[4] * v.y + in.normal[7] * v.z,
                    in.normal[2] * v.x + in.normal[5] * v.y + in.normal[8] * v.z);
    };
    Vec3 world = m.model.transformDirection(along);
    // Before the rotation, the stretch takes along to (3, -1, 0). Stretching the normal likewise
    // gives (3, 1, 0) and a dot product of 8; dividing by the scale gives (1/3, 1, 0) and 0.
    EXPECT_NEAR(Vec3::dot(byNormal(normal), world), 0, 1e-4f);
    // A zero vector would pass the check above, so the length is tested too.
    EXPECT_GT(byNormal(normal).magnitude(), 0.1f);
}

}  // namespace
