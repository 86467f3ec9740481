/*
 * Builds and combines the matrices that place objects and project them for a camera. Builders
 * start from the identity a default Mat4 holds and fill in only the entries that differ. Vectors
 * are columns, so in a product the right-hand matrix acts first: trs() scales, then rotates, then
 * moves. Points are multiplied with w = 1 and directions with w = 0, which is what makes
 * translation count for one and not the other.
 */
#include "engine/math/mat4.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace qv {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    // The columns of a rotation matrix are the images of the three axes, so turning each axis
    // gives the whole matrix.
    Vec3 c0 = q * Vec3::right(), c1 = q * Vec3::up(), c2 = q * Vec3::forward();
    Mat4 r;
    r.at(0, 0) = c0.x, r.at(1, 0) = c0.y, r.at(2, 0) = c0.z;
    r.at(0, 1) = c1.x, r.at(1, 1) = c1.y, r.at(2, 1) = c1.z;
    r.at(0, 2) = c2.x, r.at(1, 2) = c2.y, r.at(2, 2) = c2.z;
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    // translation(t) * rotation(r) * scale(s), written out: each entry of those products is
    // one term plus terms that are zero, and "+ 0.0f" turns a -0 into the +0 that summing
    // from zero gives, so the bits are the products' own. A value that is not finite would
    // spread through the zero terms as well; such poses take the products.
    const Vec3 c0 = r * Vec3::right(), c1 = r * Vec3::up(), c2 = r * Vec3::forward();
    // One sum tests all fifteen inputs, as an infinity or NaN in any of them carries through.
    // Finite values large enough to overflow the sum merely take the longer path too.
    const float all = t.x + t.y + t.z + s.x + s.y + s.z + c0.x + c0.y + c0.z + c1.x + c1.y + c1.z +
                      c2.x + c2.y + c2.z;
    if (!std::isfinite(all)) return translation(t) * rotation(r) * scale(s);
    Mat4 out;
    // Writes three rows only; the bottom row keeps the identity's 0, 0, 0, 1.
    auto column = [&out](int c, Vec3 axis, float by) {
        out.m[c * 4] = (axis.x + 0.0f) * by + 0.0f;
        out.m[c * 4 + 1] = (axis.y + 0.0f) * by + 0.0f;
        out.m[c * 4 + 2] = (axis.z + 0.0f) * by + 0.0f;
    };
    column(0, c0, s.x);
    column(1, c1, s.y);
    column(2, c2, s.z);
    out.m[12] = t.x + 0.0f;
    out.m[13] = t.y + 0.0f;
    out.m[14] = t.z + 0.0f;
    return out;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    // The scale that brings the edge of the view to 1: at 90 degrees the half angle is 45, its
    // tangent 1 and f is 1; an aspect of 2 then halves x.
    float f = 1.0f / std::tan(fovYDeg * mathf::Deg2Rad * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives -1 over w = 1, and z = 3
    // gives 3 over w = 3, so depth runs from -1 to 1.
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    // Copies z into w, so the later divide by w shrinks what is far away. The identity's 1 in the
    // corner has to go, or w would be z + 1.
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    // Each axis is scaled to a length of 2 and shifted to be centred on zero: left 0 and right 10
    // give 0.2 * x - 1, taking 0 to -1 and 10 to 1. The two bounds of an axis must differ.
    r.at(0, 0) = 2.0f / (right - left);
    r.at(1, 1) = 2.0f / (top - bottom);
    r.at(2, 2) = 2.0f / (farZ - nearZ);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
    // Undoes the camera's pose in reverse order: the world is first moved so that the camera sits
    // at the origin, then turned back.
    return Mat4::rotation(Quat::inverse(rotation)) * translation(-position);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Written out so that the compiler works on four rows at once; each entry is still summed
    // from zero in the order k = 0..3, so products keep their bits (world poses rely on it).
    Mat4 r;
    // Column c of the result is the left matrix's four columns weighted by column c of o.
    for (int c = 0; c < 4; ++c) {
        const float* b = &o.m[c * 4];
        for (int row = 0; row < 4; ++row)
            r.m[c * 4 + row] =
                0.0f + m[row] * b[0] + m[4 + row] * b[1] + m[8 + row] * b[2] + m[12 + row] * b[3];
    }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1.0f};
    // A w of zero has no finite point, so x, y and z are then returned undivided.
    float w = r.w != 0 ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
    // The result is not normalised, so any scale in the matrix changes its length.
    Vec4 r = *this * Vec4{d.x, d.y, d.z, 0.0f};
    return {r.x, r.y, r.z};
}

Mat4 Mat4::inverse() const {
    const float* a = m;
    float inv[16];
    // inv first collects the signed 3x3 minors, already transposed; dividing them by the
    // determinant at the end gives the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant along the first column of the matrix, reusing four minors found
    // above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so very small scales count as singular: a uniform 1e-7 has a
    // determinant of 1e-21 and gives the identity, while 1e-6 gives 1e-18 and is inverted.
    if (std::fabs(det) < 1e-20f) return identity();
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

}  // namespace qv
