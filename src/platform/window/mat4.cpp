/*
 * Builds the matrices that take a point from a local space through the world and the camera to
 * clip space, and tests boxes against the resulting view volume. Matrices are stored by column and
 * multiply column vectors, so in a product the right-hand one acts first. Culling takes a local
 * box to the world with transformBounds, then checks it against planes drawn from the
 * view-projection matrix.
 */
#include "platform/window/mat4.h"

#include <cmath>

#include "platform/transform.h"

namespace rt {

Mat4 Mat4::trs(Vec3 p, Quat q, Vec3 s) {
    // The first three columns are the rotated axes, each stretched by its own scale, so scale acts
    // before rotation; the position is the fourth.
    Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1};
    return r;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovY * kDegToRad * 0.5f);
    Mat4 r;
    // The -1 puts -z into w, so the later divide shrinks distant things. Depth maps near to -1 and
    // far to 1: with n = 1 and f = 3, z = -3 gives 6 - 3 = 3 over w = 3, which is 1.
    r.m = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
    return r;
}

Mat4 Mat4::ortho(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    // Each axis is scaled and shifted to -1..1. With l = 0 and rt = 200, x = 50 becomes 0.5 - 1 =
    // -0.5.
    r.m = {2 / (rt - l),
           0,
           0,
           0,
           0,
           2 / (t - b),
           0,
           0,
           0,
           0,
           -2 / (f - n),
           0,
           -(rt + l) / (rt - l),
           -(t + b) / (t - b),
           -(f + n) / (f - n),
           1};
    return r;
}

Mat4 Mat4::view(Vec3 eye, Quat q) {
    // Rows are the camera's axes; Z is negated because OpenGL looks down -Z.
    Vec3 x = q * Vec3::right(), y = q * Vec3::up(), z = q * Vec3::forward();
    Mat4 r;
    // The last column moves the eye to the origin. A point 5 units ahead of the camera ends at z =
    // -5.
    r.m = {x.x, y.x, -z.x, 0, x.y,          y.y,          -z.y,        0,
           x.z, y.z, -z.z, 0, -dot(x, eye), -dot(y, eye), dot(z, eye), 1};
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

// Takes w as 1 and doesn't divide by it, so it suits affine matrices, not projections.
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

// Negative when the matrix mirrors: a scale of (-1, 1, 1) gives -1.
float Mat4::determinant3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

std::array<float, 9> Mat4::normalMatrix() const {
    // The cofactor matrix is the inverse transpose up to a positive or negative scale, which the
    // shader's normalisation takes out; the sign is kept so mirrored objects light correctly.
    float c00 = at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1);
    // No division is involved, so a flattened object with a zero scale causes no trouble here. A
    // scale of (2, 1, 1) gives the diagonal (1, 2, 2), which is (0.5, 1, 1) times the determinant
    // 2.
    float c01 = at(1, 2) * at(2, 0) - at(1, 0) * at(2, 2);
    float c02 = at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0);
    float c10 = at(0, 2) * at(2, 1) - at(0, 1) * at(2, 2);
    float c11 = at(0, 0) * at(2, 2) - at(0, 2) * at(2, 0);
    float c12 = at(0, 1) * at(2, 0) - at(0, 0) * at(2, 1);
    float c20 = at(0, 1) * at(1, 2) - at(0, 2) * at(1, 1);
    float c21 = at(0, 2) * at(1, 0) - at(0, 0) * at(1, 2);
    float c22 = at(0, 0) * at(1, 1) - at(0, 1) * at(1, 0);
    float sign = determinant3() < 0 ? -1.0f : 1.0f;
    // Column-major for a GLSL mat3.
    return {sign * c00, sign * c10, sign * c20, sign * c01, sign * c11,
            sign * c21, sign * c02, sign * c12, sign * c22};
}

Mat4 worldMatrix(const Transform& t) {
    Mat4 local = Mat4::trs(t.localPosition, t.localRotation, t.localScale);
    // Recurses up to the root, so the parent chain must not loop. Under a parent at x = 10 with
    // scale 2, a child at x = 1 lands at 12.
    return t.parent() ? worldMatrix(*t.parent()) * local : local;
}

Frustum Frustum::of(const Mat4& vp) {
    Frustum f;
    auto row = [&](int r) {
        return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)};
    };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    for (int i = 0; i < 4; ++i) {
        // Clip space keeps -w <= x <= w, so row 3 plus or minus row 0 is at least 0 inside; y and
        // z work alike. The planes aren't normalised, so only the sign of a result counts, not its
        // size.
        f.planes[0][i] = r3[i] + r0[i];
        f.planes[1][i] = r3[i] - r0[i];
        f.planes[2][i] = r3[i] + r1[i];
        f.planes[3][i] = r3[i] - r1[i];
        f.planes[4][i] = r3[i] + r2[i];
        f.planes[5][i] = r3[i] - r2[i];
    }
    return f;
}

bool Frustum::intersects(Vec3 lo, Vec3 hi) const {
    for (const auto& p : planes) {
        // The box corner furthest along the plane's normal.
        float x = p[0] >= 0 ? hi.x : lo.x, y = p[1] >= 0 ? hi.y : lo.y, z = p[2] >= 0 ? hi.z : lo.z;
        // If even this corner is behind one plane, the whole box is. A box outside near an edge of
        // the volume can still pass, which costs a draw but loses nothing visible.
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0) return false;
    }
    return true;
}

void transformBounds(const Mat4& m, Vec3 lo, Vec3 hi, Vec3& outMin, Vec3& outMax) {
    Vec3 c = m.transformPoint((lo + hi) * 0.5f);
    Vec3 e = (hi - lo) * 0.5f;
    // Absolute values add up each axis's reach, whatever its direction. A box of half size 1
    // turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 along X and Z.
    Vec3 r{std::abs(m.at(0, 0)) * e.x + std::abs(m.at(0, 1)) * e.y + std::abs(m.at(0, 2)) * e.z,
           std::abs(m.at(1, 0)) * e.x + std::abs(m.at(1, 1)) * e.y + std::abs(m.at(1, 2)) * e.z,
           std::abs(m.at(2, 0)) * e.x + std::abs(m.at(2, 1)) * e.y + std::abs(m.at(2, 2)) * e.z};
    outMin = c - r;
    outMax = c + r;
}

}  // namespace rt
