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
    // Mirrored by their transforms (a negative scale): their triangles wind the other way on
    // screen, so the run turns which side it culls.
    bool mirrored = false;
    size_t first = 0, count = 0;
};

// Whether a transform turns its shape inside out (an odd number of negative scales).
bool isMirrored(const qv::Mat4& model);

// A mesh that passed the view test, with its level of detail and squared distance to the eye.
struct VisibleMesh {
    const MeshDraw* mesh = nullptr;
    int detail = 0;
    float depth = 0;
    bool mirrored = false;  // set by MeshBatches::build
};

struct MeshBatches {
    std::vector<MeshInstance> instances;  // in drawing order
    std::vector<MeshBatch> batches;

    // Orders `visible` for drawing and fills the instances and their runs. Opaque meshes are
    // grouped by shape, level of detail and mirroring, nearest first within a group so the
    // depth test spares the pixels behind; transparent ones keep far-to-near order (blending
    // needs it) and only neighbours of one shape share a run.
    void build(std::vector<VisibleMesh>& visible, bool transparent);
};

}  // namespace app
