#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/draw_list.h"
#include "app/desktop/gl_program.h"
#include "app/desktop/mesh_batches.h"
#include "app/desktop/primitive_meshes.h"

namespace app {

// Draws one camera's view: sky gradient, lit primitives, blob shadows, line ribbons and soft
// particles, with one directional light, hemisphere ambient and distance fog.
class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string& error);
    // Draws into the window area of `width` x `height` pixels the view's viewport covers.
    void draw(const Frame3D& frame, int width, int height);

    struct SoftVertex {
        float x, y, z, u, v, r, g, b, a;
    };

  private:
    void drawSky(const SceneView& view, const qv::Mat4& viewProj);
    // Meshes outside the view are skipped; the others are drawn at the level of detail the size
    // of their rounding on screen (`height` pixels tall) calls for.
    void drawMeshes(const Frame3D& frame, const qv::Mat4& viewProj, int height, bool transparent);
    void drawSoft(const std::vector<SoftVertex>& vertices, const qv::Mat4& viewProj, bool round);
    void addShadows(const Frame3D& frame, std::vector<SoftVertex>& out) const;
    void addLines(const Frame3D& frame, std::vector<SoftVertex>& out) const;
    void addBillboards(const Frame3D& frame, bool additive, std::vector<SoftVertex>& out) const;

    // Sets the view's light, fog and camera on a lit program and makes it current.
    void useLit(const GlProgram& program, const SceneView& view, const qv::Mat4& viewProj) const;

    GlProgram lit_, flatLit_, sky_, soft_;
    std::unique_ptr<PrimitiveMeshes> meshes_;
    std::vector<VisibleMesh> visible_;  // kept from frame to frame, as are the batches
    MeshBatches batches_;
    GLuint skyVao_ = 0, skyVbo_ = 0, softVao_ = 0, softVbo_ = 0;
};

}  // namespace app
