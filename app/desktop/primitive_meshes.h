#pragma once
#include <array>
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/gl.h"

namespace app {

// Vertex data (position and normal) of the unit primitives, as the engine's meshes are sized:
// box 1 x 1 x 1, sphere of diameter 1, capsule 1 wide and 2 tall, cylinder 1 wide and 2 tall,
// plane 10 x 10 facing up, quad 1 x 1 facing -z.
struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz
    std::vector<unsigned> indices;
};
MeshData makeMesh(MeshKind kind);

// The primitives uploaded to the GPU, one vertex array each.
class PrimitiveMeshes {
  public:
    PrimitiveMeshes();
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    void draw(MeshKind kind) const;

  private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    std::array<Gpu, 6> meshes_{};
};

}  // namespace app
