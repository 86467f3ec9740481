#include "app/desktop/mesh_batches.h"

#include <algorithm>

namespace app {
namespace {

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

void MeshBatches::build(std::vector<VisibleMesh>& visible, bool transparent) {
    instances.clear();
    batches.clear();
    if (transparent)
        std::stable_sort(
            visible.begin(), visible.end(),
            [](const VisibleMesh& a, const VisibleMesh& b) { return a.depth > b.depth; });
    else
        std::stable_sort(visible.begin(), visible.end(),
                         [](const VisibleMesh& a, const VisibleMesh& b) {
                             if (a.mesh->kind != b.mesh->kind) return a.mesh->kind < b.mesh->kind;
                             if (a.detail != b.detail) return a.detail < b.detail;
                             return a.depth < b.depth;
                         });
    for (const VisibleMesh& v : visible) {
        if (batches.empty() || batches.back().kind != v.mesh->kind ||
            batches.back().detail != v.detail)
            batches.push_back({v.mesh->kind, v.detail, instances.size(), 0});
        instances.push_back(instanceOf(*v.mesh));
        ++batches.back().count;
    }
}

}  // namespace app
