#pragma once
#include <cstddef>
#include <vector>

#include "app/desktop/draw_list.h"

namespace app {

// What the lit shader reads for each drawn primitive, as one instance of its mesh.
struct MeshInstance {
    float model[16];  // by columns
    float normal[9];  // inverse transpose of the model's 3 x 3 part, by columns
    float color[4];
    float glow;
};

// A run of instances that share one mesh: one draw call.
struct MeshBatch {
    MeshKind kind = MeshKind::Box;
    int detail = 0;
    size_t first = 0, count = 0;
};

// A mesh that passed the view test, with its level of detail and squared distance to the eye.
struct VisibleMesh {
    const MeshDraw* mesh = nullptr;
    int detail = 0;
    float depth = 0;
};

struct MeshBatches {
    std::vector<MeshInstance> instances;  // in drawing order
    std::vector<MeshBatch> batches;

    // Orders `visible` for drawing and fills the instances and their runs. Opaque meshes are
    // grouped by shape and level of detail, nearest first within a group so the depth test
    // spares the pixels behind; transparent ones keep far-to-near order (blending needs it) and
    // only neighbours of one shape share a run.
    void build(std::vector<VisibleMesh>& visible, bool transparent);
};

}  // namespace app
