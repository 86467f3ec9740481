/*
 * Draws one camera's view into its share of the window in a fixed order: opaque meshes, sky, blob
 * shadows, transparent meshes, lines, then blended and additive billboards. init must succeed
 * before draw, as it makes the programs, vertex arrays and mesh store the passes use. Meshes are
 * culled, given a level of detail and batched, while shadows, lines and billboards become
 * triangles on the CPU and go through one shared vertex buffer. The passes rely on the depth and
 * blend state draw sets between them, so moving one means checking that state too.
 */
#include "app/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/shaders.h"

namespace app {
namespace {

using qv::Color;
using qv::Mat4;
using qv::Vec3;

void setColor3(GLint at, Color c) {
    glUniform3f(at, c.r, c.g, c.b);
}

// orthographicSize is half the view's height: a size of 5 at aspect 1.6 shows a box 16 wide and 10
// tall.
Mat4 projectionOf(const SceneView& v, float aspect) {
    if (v.orthographic) {
        float h = v.orthographicSize, w = h * aspect;
        return Mat4::orthographic(-w, w, -h, h, v.nearClip, v.farClip);
    }
    return Mat4::perspective(v.fieldOfView, aspect, v.nearClip, v.farClip);
}

// Where primitives fall in a view: outside the view's frustum (by their bounding spheres), or
// how many pixels the radius of their rounding covers on screen.
class ScreenSpheres {
  public:
    ScreenSpheres(const Mat4& viewProj, int height)
        : halfHeight_(0.5f * static_cast<float>(height)) {
        // The matrix is stored by columns; its rows give the frustum's planes.
        Plane rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = {viewProj.m[i], viewProj.m[4 + i], viewProj.m[8 + i], viewProj.m[12 + i]};
        for (int i = 0; i < 3; ++i) {
            // Clip space keeps points with x, y and z between -w and w, so the last row plus or
            // minus another gives a pair of planes facing inward. Unit normals make their
            // distances world lengths, comparable with a radius.
            planes_[2 * i] = normalized(rows[3] + rows[i]);
            planes_[2 * i + 1] = normalized(rows[3] - rows[i]);
        }
        depth_ = rows[3];
        yScale_ = std::sqrt(rows[1].x * rows[1].x + rows[1].y * rows[1].y + rows[1].z * rows[1].z);
    }

    // The sphere sits on the model's origin and grows with the largest axis scale. It is rejected
    // once wholly beyond one plane, so a shape just off a corner of the frustum may still pass.
    // `pixels` is left alone when the result is false.
    bool visible(MeshKind kind, const Mat4& model, float& pixels) const {
        Vec3 c(model.m[12], model.m[13], model.m[14]);
        auto axis = [&](int col) {
            return Vec3(model.m[4 * col], model.m[4 * col + 1], model.m[4 * col + 2]).magnitude();
        };
        Vec3 scales(axis(0), axis(1), axis(2));
        float r = boundingRadius(kind) * std::max({scales.x, scales.y, scales.z});
        for (const Plane& p : planes_)
            if (p.distance(c) < -r) return false;
        // This is clip-space w, which is why depth_ stays unnormalised. A rounding radius of 0.5
        // with yScale_ 2, w 10 and a 1080-pixel view gives 0.5 * 2 / 10 * 540 = 54 pixels.
        float w = depth_.distance(c);
        // Close to (or around) the eye: as fine as it gets.
        pixels = w > 1e-3f ? roundingRadius(kind, scales) * yScale_ / w * halfHeight_ : 1e9f;
        return true;
    }

  private:
    struct Plane {
        float x = 0, y = 0, z = 0, w = 0;
        Plane operator+(const Plane& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
        Plane operator-(const Plane& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
        float distance(Vec3 p) const { return x * p.x + y * p.y + z * p.z + w; }
    };
    static Plane normalized(Plane p) {
        float n = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        return n > 0 ? Plane{p.x / n, p.y / n, p.z / n, p.w / n} : p;
    }

    Plane planes_[6];
    Plane depth_;
    float yScale_ = 1, halfHeight_;
};

}  // namespace

// GL ignores the name 0, so objects that init did not get to need no check here.
SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &softVbo_);
    glDeleteVertexArrays(1, &softVao_);
}

bool SceneRenderer::init(std::string& error) {
    const std::string lighting = shaders::kLighting;
    const std::string inputs = shaders::kLitInputs;
    // GLSL ES has no default float precision in fragment shaders, so this line must precede the
    // lighting functions.
    const std::string fragmentLighting = "precision mediump float;\n" + lighting;
    // The flat vertex shader calls steadyLight, so it takes the lighting text as well. The chain
    // stops at the first program that fails, before any buffer is made.
    if (!lit_.build(inputs + shaders::kLitVertex, fragmentLighting + shaders::kLitFragment,
                    error) ||
        !flatLit_.build(lighting + inputs + shaders::kFlatLitVertex,
                        fragmentLighting + shaders::kFlatLitFragment, error) ||
        !sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !soft_.build(shaders::kSoftVertex, shaders::kSoftFragment, error))
        return false;
    meshes_ = std::make_unique<PrimitiveMeshes>();

    // One triangle covers the whole -1 to 1 square: its long edge runs from (3, -1) to (-1, 3),
    // through the corner (1, 1).
    const float tri[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);

    glGenVertexArrays(1, &softVao_);
    glGenBuffers(1, &softVbo_);
    glBindVertexArray(softVao_);
    glBindBuffer(GL_ARRAY_BUFFER, softVbo_);
    glEnableVertexAttribArray(0);
    // The offsets follow SoftVertex's field order: position at byte 0, texture coordinate at 12,
    // colour at 20. The vertex array remembers softVbo_ and this layout, so drawSoft can refill
    // the buffer without describing it again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SoftVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SoftVertex),
                          reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SoftVertex),
                          reinterpret_cast<void*>(20));
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::draw(const Frame3D& frame, int width, int height) {
    const SceneView& v = frame.view;
    int x = static_cast<int>(v.viewport.x * width), y = static_cast<int>(v.viewport.y * height);
    // The viewport holds fractions of the window: a width of 0.5 in 1280 pixels gives 640. At
    // least one pixel is kept so that the aspect below does not divide by zero.
    int w = std::max(1, static_cast<int>(v.viewport.width * width));
    int h = std::max(1, static_cast<int>(v.viewport.height * height));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, which keeps the clear out of other
    // cameras' areas. It obeys the depth mask too, hence the mask is opened first.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (v.clear == SceneView::Clear::Color) {
        glClearColor(v.background.r, v.background.g, v.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    Mat4 viewProj = projectionOf(v, static_cast<float>(w) / static_cast<float>(h)) *
                    Mat4::view(v.cameraPosition, v.cameraRotation);

    glEnable(GL_DEPTH_TEST);
    // The sky is drawn at depth 1, equal to the cleared depth, so a strict less-than test would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawMeshes(frame, viewProj, h, false);
    // The sky after the opaque shapes, on the far plane: only the pixels they left open shade it.
    glDepthMask(GL_FALSE);
    if (v.clear == SceneView::Clear::Sky) drawSky(v, viewProj);

    // From here on depth is tested but not written (the mask was closed before the sky): opaque
    // shapes hide what follows, while blended surfaces do not cut holes in each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<SoftVertex> soft;
    addShadows(frame, soft);
    // Negative offsets pull the shadows towards the eye in depth, so they win against the surface
    // they lie on instead of flickering with it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    drawSoft(soft, viewProj, true);
    glDisable(GL_POLYGON_OFFSET_FILL);

    drawMeshes(frame, viewProj, h, true);
    soft.clear();
    addLines(frame, soft);
    drawSoft(soft, viewProj, false);
    soft.clear();
    addBillboards(frame, false, soft);
    drawSoft(soft, viewProj, true);
    soft.clear();
    addBillboards(frame, true, soft);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    drawSoft(soft, viewProj, true);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::drawSky(const SceneView& v, const Mat4& viewProj) {
    sky_.use();
    Mat4 inv = viewProj.inverse();
    glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
    setColor3(sky_.uniform("uTop"), v.skyTop);
    setColor3(sky_.uniform("uHorizon"), v.skyHorizon);
    setColor3(sky_.uniform("uGround"), v.groundColor);
    Vec3 toLight = (-v.lightDirection).normalized();
    glUniform3f(sky_.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::drawMeshes(const Frame3D& frame, const Mat4& viewProj, int height,
                               bool transparent) {
    const SceneView& v = frame.view;
    visible_.clear();
    ScreenSpheres screen(viewProj, height);
    for (auto& m : frame.meshes) {
        // An alpha of 0.5 goes to the transparent pass and 1 to the opaque one; 0.001 or less is
        // skipped in both.
        if ((m.color.a < 0.999f) != transparent || m.color.a <= 0.001f) continue;
        float pixels = 0;
        if (!screen.visible(m.kind, m.model, pixels)) continue;
        Vec3 p(m.model.m[12], m.model.m[13], m.model.m[14]);
        int detail = hasFlatFaces(m.kind) ? 0 : detailForPixels(pixels);
        // The entry points into `frame`, so it must not be used after this call; the list is
        // cleared at the start of the next. Squared distances sort the same way as distances and
        // need no root.
        visible_.push_back({&m, detail, (p - v.cameraPosition).sqrMagnitude()});
    }
    if (visible_.empty()) return;
    batches_.build(visible_, transparent);
    meshes_->upload(batches_);
    if (transparent) {  // far to near whatever the shape, so all in one program
        useLit(lit_, v, viewProj);
        meshes_->draw(batches_, PrimitiveMeshes::Faces::Any, false);
        return;
    }
    // The fighters' round shapes stand in front of the stage's flat ones: drawn first, they
    // spare the stage's pixels behind them the shading.
    useLit(lit_, v, viewProj);
    meshes_->draw(batches_, PrimitiveMeshes::Faces::Round, true);
    useLit(flatLit_, v, viewProj);
    meshes_->draw(batches_, PrimitiveMeshes::Faces::Flat, true);
}

void SceneRenderer::useLit(const GlProgram& program, const SceneView& v,
                           const Mat4& viewProj) const {
    // Uniforms are set on the current program and kept by it, so this comes first and both lit
    // programs need the full set.
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    Vec3 toLight = (-v.lightDirection).normalized();
    glUniform3f(program.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    Color light = v.lightColor;
    glUniform3f(program.uniform("uLightColor"), light.r * v.lightIntensity,
                light.g * v.lightIntensity, light.b * v.lightIntensity);
    setColor3(program.uniform("uSkyAmbient"), v.ambient);
    // Light from below is dimmer and warmer than from above: an ambient of 0.4 in each channel
    // becomes 0.22, 0.2, 0.18.
    Color ground{v.ambient.r * 0.55f, v.ambient.g * 0.5f, v.ambient.b * 0.45f, 1};
    setColor3(program.uniform("uGroundAmbient"), ground);
    glUniform3f(program.uniform("uCameraPos"), v.cameraPosition.x, v.cameraPosition.y,
                v.cameraPosition.z);
    // Fog takes the horizon's colour, so distant shapes fade into the sky.
    setColor3(program.uniform("uFogColor"), v.skyHorizon);
    glUniform1f(program.uniform("uFogDensity"), v.fogDensity);
}

void SceneRenderer::drawSoft(const std::vector<SoftVertex>& vertices, const Mat4& viewProj,
                             bool round) {
    if (vertices.empty()) return;
    soft_.use();
    glUniformMatrix4fv(soft_.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1i(soft_.uniform("uRound"), round ? 1 : 0);
    glBindVertexArray(softVao_);
    glBindBuffer(GL_ARRAY_BUFFER, softVbo_);
    // Allocating anew on every call lets the driver hand out fresh storage while an earlier draw
    // still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SoftVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void SceneRenderer::addShadows(const Frame3D& frame, std::vector<SoftVertex>& out) const {
    for (auto& s : frame.shadows) {
        Vec3 c = s.position + Vec3(0, 0.01f, 0);
        float r = s.radius;
        Color k{0.02f, 0.02f, 0.05f, s.strength};
        // The quad lies flat in the xz plane. With the round fade, a radius of 0.5 is at full
        // strength out to 0.125 from the centre and gone at 0.5, so its corners do not show.
        Vec3 a = c + Vec3(-r, 0, -r), b = c + Vec3(r, 0, -r), d = c + Vec3(r, 0, r),
             e = c + Vec3(-r, 0, r);
        out.push_back({a.x, a.y, a.z, 0, 0, k.r, k.g, k.b, k.a});
        out.push_back({b.x, b.y, b.z, 1, 0, k.r, k.g, k.b, k.a});
        out.push_back({d.x, d.y, d.z, 1, 1, k.r, k.g, k.b, k.a});
        out.push_back({a.x, a.y, a.z, 0, 0, k.r, k.g, k.b, k.a});
        out.push_back({d.x, d.y, d.z, 1, 1, k.r, k.g, k.b, k.a});
        out.push_back({e.x, e.y, e.z, 0, 1, k.r, k.g, k.b, k.a});
    }
}

void SceneRenderer::addLines(const Frame3D& frame, std::vector<SoftVertex>& out) const {
    Vec3 eye = frame.view.cameraPosition;
    for (auto& line : frame.lines) {
        size_t n = line.points.size();
        // A single point has no direction, and n - 1 would be a zero divisor below.
        if (n < 2) continue;
        auto sideAt = [&](size_t i) {
            // An inner point takes its direction from both neighbours, an end point from its one.
            // Segments meeting at a point thus share the same side vector and join without a gap,
            // and the cross product turns the ribbon to the eye.
            Vec3 dir = line.points[std::min(i + 1, n - 1)] - line.points[i == 0 ? 0 : i - 1];
            Vec3 side = Vec3::cross(dir, eye - line.points[i]).normalized();
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            // For widths 0.2 to 0.1 over three points, the middle one has t = 0.5, so a width of
            // 0.15 and an offset of 0.075 to either side.
            return side * (0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t));
        };
        for (size_t i = 0; i + 1 < n; ++i) {
            float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
            float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            Color c0 = Color::lerp(line.startColor, line.endColor, t0);
            Color c1 = Color::lerp(line.startColor, line.endColor, t1);
            Vec3 p0 = line.points[i], p1 = line.points[i + 1];
            Vec3 s0 = sideAt(i), s1 = sideAt(i + 1);
            // The second texture coordinate runs from 0 to 1 across the ribbon, which is what the
            // shader fades when uRound is 0.
            SoftVertex a{p0.x - s0.x, p0.y - s0.y, p0.z - s0.z, 0, 0, c0.r, c0.g, c0.b, c0.a};
            SoftVertex b{p0.x + s0.x, p0.y + s0.y, p0.z + s0.z, 0, 1, c0.r, c0.g, c0.b, c0.a};
            SoftVertex c{p1.x + s1.x, p1.y + s1.y, p1.z + s1.z, 1, 1, c1.r, c1.g, c1.b, c1.a};
            SoftVertex d{p1.x - s1.x, p1.y - s1.y, p1.z - s1.z, 1, 0, c1.r, c1.g, c1.b, c1.a};
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
}

void SceneRenderer::addBillboards(const Frame3D& frame, bool additive,
                                  std::vector<SoftVertex>& out) const {
    // The camera's own axes in world space keep every quad parallel to the screen. `size` is the
    // full edge length, so half of it goes each way from the centre.
    Vec3 right = frame.view.cameraRotation * Vec3::right();
    Vec3 up = frame.view.cameraRotation * Vec3::up();
    for (auto& b : frame.billboards) {
        if (b.additive != additive) continue;
        Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f), p = b.position;
        Color k = b.color;
        Vec3 c0 = p - r - u, c1 = p + r - u, c2 = p + r + u, c3 = p - r + u;
        SoftVertex v0{c0.x, c0.y, c0.z, 0, 0, k.r, k.g, k.b, k.a};
        SoftVertex v1{c1.x, c1.y, c1.z, 1, 0, k.r, k.g, k.b, k.a};
        SoftVertex v2{c2.x, c2.y, c2.z, 1, 1, k.r, k.g, k.b, k.a};
        SoftVertex v3{c3.x, c3.y, c3.z, 0, 1, k.r, k.g, k.b, k.a};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

}  // namespace app
