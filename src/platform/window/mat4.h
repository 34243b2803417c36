// Column-major 4x4 matrices for the renderer, and the conversion from the world's left-handed axes
// (Z forward) to OpenGL's (Z towards the viewer).
#pragma once

#include <array>

#include "platform/math.h"

namespace rt {

class Transform;

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // A view matrix looking from `eye` along `forward` (world axes), for OpenGL.
    static Mat4 view(Vec3 eye, Quat rotation);

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    // The matrix that carries normals: the inverse transpose of the upper 3x3, row by row.
    std::array<float, 9> normalMatrix() const;
    float determinant3() const;
};

// The world matrix of a transform, through its parents.
Mat4 worldMatrix(const Transform& t);

// The six planes of a view-projection matrix, for culling boxes.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};
    static Frustum of(const Mat4& viewProjection);
    bool intersects(Vec3 boxMin, Vec3 boxMax) const;
};

// The world-space box around a local box moved by a matrix.
void transformBounds(const Mat4& m, Vec3 localMin, Vec3 localMax, Vec3& outMin, Vec3& outMax);

}  // namespace rt
