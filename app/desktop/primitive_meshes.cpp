/*
 * Builds the triangles of the unit primitives, uploads each kind at each level of detail once, and
 * draws runs of instances from one shared buffer. The constructor records a vertex array per mesh,
 * with slots 0 and 1 fed by the mesh and the rest by the instances. For a frame, upload must come
 * before draw, since draw only moves pointers within the buffer that upload filled. All of it that
 * touches GL, destruction included, needs the GL context current.
 */
#include "app/desktop/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/mathf.h"

namespace app {
namespace {

using qv::Vec3;

struct Builder {
    MeshData d;
    unsigned vertex(Vec3 p, Vec3 n) {
        d.vertices.insert(d.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        return static_cast<unsigned>(d.vertices.size() / 6 - 1);
    }
    // Corners go round the outline in order; the quad is split along a-c, and both triangles keep
    // that turning direction, which culling depends on.
    void quad(unsigned a, unsigned b, unsigned c, unsigned e) {
        d.indices.insert(d.indices.end(), {a, b, c, a, c, e});
    }
};

MeshData box() {
    Builder b;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // As v is n x u, u x v gives n again, so the corners below turn the same way about every
        // outward normal.
        Vec3 v = Vec3::cross(n, u);
        Vec3 c = n * 0.5f;
        unsigned i0 = b.vertex(c - u * 0.5f - v * 0.5f, n);
        unsigned i1 = b.vertex(c + u * 0.5f - v * 0.5f, n);
        unsigned i2 = b.vertex(c + u * 0.5f + v * 0.5f, n);
        unsigned i3 = b.vertex(c - u * 0.5f + v * 0.5f, n);
        b.quad(i0, i1, i2, i3);
    }
    return b.d;
}

// Segments round the round shapes at each level of detail, and the rings from pole to pole.
// Past the finest level a ring turns about as far as a segment, so an outline has about as
// many sides seen from the side as from above. Rings stay even: a ring on the equator keeps
// a sphere its full width, and the capsule parts its halves there.
constexpr int kSegments[kDetailLevels] = {24, 12, 8, 6, 4};
constexpr int kRings[kDetailLevels] = {16, 6, 4, 4, 2};

// A sphere of radius r whose upper half is lifted by `stretch` and lower half lowered by it:
// stretch 0 is a sphere, stretch 0.5 with r 0.5 is the engine's capsule.
MeshData roundedColumn(float r, float stretch, int rings, int segments) {
    Builder b;
    // Each ring has segments + 1 vertices, the last in the same place as the first, so the index
    // sums below need no wrap-around.
    for (int i = 0; i <= rings; ++i) {
        float phi = qv::mathf::PI * static_cast<float>(i) / rings;
        float y = std::cos(phi), s = std::sin(phi);
        float lift = i <= rings / 2 ? stretch : -stretch;
        for (int j = 0; j <= segments; ++j) {
            float th = 2 * qv::mathf::PI * static_cast<float>(j) / segments;
            Vec3 n(s * std::cos(th), y, s * std::sin(th));
            b.vertex(Vec3(n.x * r, n.y * r + lift, n.z * r), n);
        }
        // The upper equator was lifted with its ring; this second copy at -stretch closes the
        // straight wall between them. With horizontal normals on both, the wall is shaded as a
        // cylinder.
        if (i == rings / 2 && stretch > 0) {  // the seam where the halves part
            for (int j = 0; j <= segments; ++j) {
                float th = 2 * qv::mathf::PI * static_cast<float>(j) / segments;
                Vec3 n(std::cos(th), 0, std::sin(th));
                b.vertex(Vec3(n.x * r, -stretch, n.z * r), n);
            }
        }
    }
    // The seam adds a row of quads. At 16 rings and 24 segments a sphere has 16 rows and 24 * 30 =
    // 720 triangles, a capsule 17 rows and 24 * 32 = 768.
    const int rows = rings + (stretch > 0 ? 1 : 0);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < segments; ++j) {
            unsigned a = static_cast<unsigned>(i * (segments + 1) + j);
            unsigned c = a + static_cast<unsigned>(segments + 1);
            // The rows at the poles meet in a point: one triangle of each quad there has no
            // area, and a software driver still pays to set it up.
            if (i > 0) b.d.indices.insert(b.d.indices.end(), {a, a + 1, c + 1});
            if (i + 1 < rows) b.d.indices.insert(b.d.indices.end(), {a, c + 1, c});
        }
    return b.d;
}

MeshData cylinder(int segments) {
    Builder b;
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j <= segments; ++j) {
            float th = 2 * qv::mathf::PI * static_cast<float>(j) / segments;
            Vec3 n(std::cos(th), 0, std::sin(th));
            b.vertex(Vec3(n.x * 0.5f, side ? 1.0f : -1.0f, n.z * 0.5f), n);
        }
    for (int j = 0; j < segments; ++j) {
        unsigned a = static_cast<unsigned>(j), c = a + segments + 1;
        b.quad(a, c, c + 1, a + 1);
    }
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? 1.0f : -1.0f;
        Vec3 n(0, y, 0);
        unsigned centre = b.vertex(Vec3(0, y, 0), n);
        for (int j = 0; j <= segments; ++j) {
            float th = 2 * qv::mathf::PI * static_cast<float>(j) / segments;
            b.vertex(Vec3(std::cos(th) * 0.5f, y, std::sin(th) * 0.5f), n);
        }
        // Seen from above the rim runs one way and from below the other, so the caps list it in
        // opposite orders to face outwards.
        for (int j = 0; j < segments; ++j) {
            unsigned a = centre + 1 + static_cast<unsigned>(j);
            if (cap)
                b.d.indices.insert(b.d.indices.end(), {centre, a + 1, a});
            else
                b.d.indices.insert(b.d.indices.end(), {centre, a, a + 1});
        }
    }
    return b.d;
}

// The winding comes from u and v, not from n: the callers choose them so that u x v = n, as in (0,
// 0, 1) x (1, 0, 0) = (0, 1, 0) for the plane.
MeshData flat(float half, Vec3 n, Vec3 u, Vec3 v) {
    Builder b;
    unsigned i0 = b.vertex(u * -half + v * -half, n);
    unsigned i1 = b.vertex(u * half + v * -half, n);
    unsigned i2 = b.vertex(u * half + v * half, n);
    unsigned i3 = b.vertex(u * -half + v * half, n);
    b.quad(i0, i1, i2, i3);
    return b.d;
}

}  // namespace

MeshData makeMesh(MeshKind kind, int detail) {
    detail = std::clamp(detail, 0, kDetailLevels - 1);
    const int rings = kRings[detail], segments = kSegments[detail];
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Sphere:
            return roundedColumn(0.5f, 0, rings, segments);
        case MeshKind::Capsule:
            return roundedColumn(0.5f, 0.5f, rings, segments);
        case MeshKind::Cylinder:
            return cylinder(segments);
        case MeshKind::Plane:
            return flat(5, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
        case MeshKind::Quad:
            return flat(0.5f, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    }
    return box();
}

int detailForPixels(float pixelRadius) {
    // Each level is kept while its flat sides stray at most about a pixel and a half from the
    // true outline, which is where its facets stop showing.
    constexpr float kFrom[kDetailLevels - 1] = {48, 16, 8, 4};
    for (int level = 0; level < kDetailLevels - 1; ++level)
        if (pixelRadius >= kFrom[level]) return level;
    return kDetailLevels - 1;
}

// The irrational radii are rounded up in the last digit, as 1.1181 for sqrt(0.25 + 1) = 1.11803,
// so that no corner pokes out of the sphere.
float boundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return 0.8661f;  // half the cube's diagonal
        case MeshKind::Sphere:
            return 0.5f;
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Cylinder:
            return 1.1181f;  // to the rim of a cap
        case MeshKind::Plane:
            return 7.0711f;
        case MeshKind::Quad:
            return 0.7072f;
    }
    return 1.0f;
}

// A capsule scaled by (0.2, 3, 0.2) gives 0.1: its length along y does not count. The scales are
// compared as they are, so they should be lengths without sign.
float roundingRadius(MeshKind kind, Vec3 s) {
    switch (kind) {
        case MeshKind::Sphere:
            return 0.5f * std::max({s.x, s.y, s.z});
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            return 0.5f * std::max(s.x, s.z);
        default:
            return 0;
    }
}

bool isClosed(MeshKind kind) {
    return kind != MeshKind::Plane && kind != MeshKind::Quad;
}

bool hasFlatFaces(MeshKind kind) {
    return kind == MeshKind::Box || kind == MeshKind::Plane || kind == MeshKind::Quad;
}

namespace {

// A matrix takes one location a column: the model fills 2 to 5 and the normal matrix 6 to 8, which
// is why the colour starts at 9. The lit shaders must declare the same numbers.
constexpr GLuint kModelAt = 2, kNormalAt = 6, kColorAt = 9, kGlowAt = 10;
constexpr GLuint kInstanceAttributes[] = {kModelAt,      kModelAt + 1, kModelAt + 2,
                                          kModelAt + 3,  kNormalAt,    kNormalAt + 1,
                                          kNormalAt + 2, kColorAt,     kGlowAt};

// Points the instance attributes of the bound vertex array at the instances from `first` on.
void pointInstances(size_t first) {
    // The pointers are byte offsets into the buffer bound to GL_ARRAY_BUFFER at the time of the
    // call, so the instance buffer must be bound first.
    auto at = [&](size_t offset) {
        return reinterpret_cast<void*>(first * sizeof(MeshInstance) + offset);
    };
    constexpr GLsizei stride = sizeof(MeshInstance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModelAt + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormalAt + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normal) + c * 3 * sizeof(float)));
    glVertexAttribPointer(kColorAt, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(kGlowAt, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, glow)));
}

}  // namespace

PrimitiveMeshes::PrimitiveMeshes() {
    glGenBuffers(1, &instanceVbo_);
    for (size_t k = 0; k < meshes_.size(); ++k)
        for (int detail = 0; detail < kDetailLevels; ++detail) {
            MeshData d = makeMesh(static_cast<MeshKind>(k), detail);
            Gpu& g = meshes_[k][static_cast<size_t>(detail)];
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            // The vertex array must be bound before the index buffer, whose binding it records.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(d.vertices.size() * sizeof(float)),
                         d.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(d.indices.size() * sizeof(unsigned)),
                         d.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
            // Attributes 0 and 1 keep the mesh's buffer, because each pointer stored the buffer
            // bound when it was set.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            for (GLuint a : kInstanceAttributes) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            pointInstances(0);
            g.count = static_cast<GLsizei>(d.indices.size());
        }
    glBindVertexArray(0);
}

PrimitiveMeshes::~PrimitiveMeshes() {
    for (auto& levels : meshes_)
        for (auto& g : levels) {
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
            glDeleteVertexArrays(1, &g.vao);
        }
    glDeleteBuffers(1, &instanceVbo_);
}

void PrimitiveMeshes::upload(const MeshBatches& batches) {
    if (batches.instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // This replaces the whole contents, so the draws of one set of batches must be issued before
    // the next set is uploaded.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batches.instances.size() * sizeof(MeshInstance)),
                 batches.instances.data(), GL_STREAM_DRAW);
}

void PrimitiveMeshes::draw(const MeshBatches& batches, Faces faces, bool cullBackFaces) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (const MeshBatch& b : batches.batches) {
        if (faces != Faces::Any && hasFlatFaces(b.kind) != (faces == Faces::Flat)) continue;
        const Gpu& g = meshes_[static_cast<size_t>(b.kind)][static_cast<size_t>(b.detail)];
        // A mirroring transform reverses the triangles' turn on screen, so mirrored runs swap the
        // front face too.
        if (cullBackFaces && isClosed(b.kind)) {
            glEnable(GL_CULL_FACE);
            // The left-handed view shows outward faces clockwise.
            glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(g.vao);
        // glDrawElementsInstanced takes no first instance, so the start of the run is moved into
        // the attribute pointers: a run with first 10 reads from byte 10 * sizeof(MeshInstance).
        pointInstances(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
    }
    // Culling off and counter-clockwise fronts are GL's defaults, put back for whatever draws
    // next.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace app
