#pragma once
#include <array>
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/gl.h"
#include "app/desktop/mesh_batches.h"

namespace app {

// Vertex data (position and normal) of the unit primitives, as the engine's meshes are sized:
// box 1 x 1 x 1, sphere of diameter 1, capsule 1 wide and 2 tall, cylinder 1 wide and 2 tall,
// plane 10 x 10 facing up, quad 1 x 1 facing -z.
struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz
    std::vector<unsigned> indices;
};
// Round shapes come in levels of detail: 0 is the finest (16 rings of 24 segments), each
// further level coarser, down to 4 segments for shapes a few pixels across (the joints and
// eyes of distant fighters). Flat shapes have one level.
constexpr int kDetailLevels = 5;
MeshData makeMesh(MeshKind kind, int detail = 0);
// The level of detail for a round shape whose rounding has a radius of `pixelRadius` pixels.
int detailForPixels(float pixelRadius);
// The radius of the sphere around a unit primitive (before its transform's scale).
float boundingRadius(MeshKind kind);
// The radius of a primitive's rounding once its axes are scaled by `axisScales`, which its
// level of detail follows: a long thin limb needs the segments of its thickness, not of its
// length. 0 for flat shapes.
float roundingRadius(MeshKind kind, qv::Vec3 axisScales);
// Closed shapes, whose back faces are always hidden behind their front ones (planes and quads
// are seen from both sides).
bool isClosed(MeshKind kind);
// Shapes made of flat faces, one normal over each (boxes, planes, quads), as against the round
// ones whose normals turn across every triangle.
bool hasFlatFaces(MeshKind kind);

// The primitives uploaded to the GPU, one vertex array for each level of detail, drawn in runs
// of instances (one draw call a run: a software driver pays dearly for each call).
class PrimitiveMeshes {
  public:
    PrimitiveMeshes();
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    // Uploads the instances of `batches` for the draws that follow.
    void upload(const MeshBatches& batches);
    enum class Faces { Flat, Round, Any };
    // Draws the uploaded runs whose shapes have the faces asked for. The lit shaders read the
    // instance at attribute locations 2 (model, 4 columns), 6 (normal matrix, 3 columns),
    // 9 (colour) and 10 (glow). With `cullBackFaces` the closed shapes skip their far sides,
    // which halves the triangles a software driver sets up and the pixels it shades twice.
    void draw(const MeshBatches& batches, Faces faces, bool cullBackFaces);

  private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    std::array<std::array<Gpu, kDetailLevels>, 6> meshes_{};
    GLuint instanceVbo_ = 0;
};

}  // namespace app
