/*
 * Turns the visible meshes into instance data and splits it into runs that can each be drawn with
 * one call. build() marks mirroring, sorts, then fills both lists in one pass, so each run is a
 * contiguous range of the instances.
 */
#include "app/desktop/mesh_batches.h"

#include <algorithm>

namespace app {
namespace {

// The normal matrix undoes uneven scaling: a scale of 2 along x gives 0.5 there, which keeps
// normals upright to the stretched surface.
MeshInstance instanceOf(const MeshDraw& m) {
    MeshInstance in{};
    std::copy(m.model.m, m.model.m + 16, in.model);
    qv::Mat4 inverse = m.model.inverse();
    // Column c of the inverse transpose is row c of the inverse.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            in.normal[c * 3 + r] = inverse.at(c, r);
    in.color[0] = m.color.r;
    in.color[1] = m.color.g;
    in.color[2] = m.color.b;
    in.color[3] = m.color.a;
    in.glow = m.glow;
    return in;
}

}  // namespace

// The sign of the 3 x 3 determinant: scales (-1, 1, 1) give -1, mirrored; (-1, -1, 1) give 1, a
// mere turn.
bool isMirrored(const qv::Mat4& model) {
    auto at = [&](int r, int c) { return model.at(r, c); };
    float det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    return det < 0;
}

void MeshBatches::build(std::vector<VisibleMesh>& visible, bool transparent) {
    instances.clear();
    batches.clear();
    // Must come before sorting, which compares this flag.
    for (VisibleMesh& v : visible)
        v.mirrored = isMirrored(v.mesh->model);
    if (transparent)
        std::stable_sort(
            visible.begin(), visible.end(),
            [](const VisibleMesh& a, const VisibleMesh& b) { return a.depth > b.depth; });
    else
        std::stable_sort(visible.begin(), visible.end(),
                         [](const VisibleMesh& a, const VisibleMesh& b) {
                             if (a.mesh->kind != b.mesh->kind) return a.mesh->kind < b.mesh->kind;
                             if (a.detail != b.detail) return a.detail < b.detail;
                             if (a.mirrored != b.mirrored) return b.mirrored;
                             return a.depth < b.depth;
                         });
    for (const VisibleMesh& v : visible) {
        // Only the last run is compared, so transparent box, other shape, box makes three runs.
        if (batches.empty() || batches.back().kind != v.mesh->kind ||
            batches.back().detail != v.detail || batches.back().mirrored != v.mirrored)
            batches.push_back({v.mesh->kind, v.detail, v.mirrored, instances.size(), 0});
        instances.push_back(instanceOf(*v.mesh));
        ++batches.back().count;
    }
}

}  // namespace app
