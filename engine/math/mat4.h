#pragma once
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace qv {

// Column-major 4x4 matrix: m[column * 4 + row], as OpenGL expects.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scale(Vec3 s);
    static Mat4 rotation(Quat q);
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Left-handed perspective: camera looks along +z; depth maps to [-1, 1].
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);
    // View matrix of a camera at `position` with rotation `rotation`.
    static Mat4 view(Vec3 position, Quat rotation);
    // General inverse; a singular matrix gives the identity.
    Mat4 inverse() const;

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    // Transforms a point with the perspective divide.
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
};

}  // namespace qv
