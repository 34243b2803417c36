/*
 * Appends shapes to a growing mesh, doing once on the CPU what the scene's vertex shader does for
 * each instance. Each vertex adds one entry to every vertex array, so the arrays stay in step and
 * a shape's indices need only be shifted by the number of vertices already there.
 */
#include "platform/window/static_merge.h"

#include <cmath>

namespace rt {

namespace {

// The scene shader's repeats on a face of a scaled unit box: a whole number, at least one.
float repeats(float size, float tile) {
    // A size of 7 over a tile of 2 gives floor(4.0) = 4; 0.5 over 2 gives floor(0.75) = 0, raised
    // to 1. The tile must be above zero, which appendMerged checks.
    return std::max(std::floor(size / tile + 0.5f), 1.0f);
}

Vec2 tiledUv(Vec3 local, Vec3 normal, Vec3 size, Vec2 tile) {
    if (std::abs(normal.y) > 0.5f) return {0.02f, 0.02f};
    Vec3 corner = local + Vec3{0.5f, 0.5f, 0.5f};
    float across =
        std::abs(normal.x) > 0.5f ? corner.z * repeats(size.z, tile.x) : corner.x * repeats(size.x, tile.x);
    return {across, corner.y * repeats(size.y, tile.y)};
}

}  // namespace

void appendMerged(Mesh& merged, const Mesh& shape, const Mat4& model, Color color, Vec2 tileSize) {
    const uint32_t base = static_cast<uint32_t>(merged.vertices.size());
    const std::array<float, 9> n = model.normalMatrix();
    const bool tiled = tileSize.x > 0 && tileSize.y > 0;
    // The lengths of the matrix's columns are the shape's scale along its own axes, whatever its
    // rotation.
    Vec3 size{Vec3{model.m[0], model.m[1], model.m[2]}.length(),
              Vec3{model.m[4], model.m[5], model.m[6]}.length(),
              Vec3{model.m[8], model.m[9], model.m[10]}.length()};
    for (size_t i = 0; i < shape.vertices.size(); ++i) {
        Vec3 p = shape.vertices[i], normal = shape.normalAt(i);
        Color c = shape.colorAt(i);
        float paint = shape.paintAt(i);
        merged.vertices.push_back(model.transformPoint(p));
        // The length is left as it comes out, since the scene's fragment shader normalises.
        merged.normals.push_back({n[0] * normal.x + n[3] * normal.y + n[6] * normal.z,
                                  n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
                                  n[2] * normal.x + n[5] * normal.y + n[8] * normal.z});
        merged.uvs.push_back(tiled ? tiledUv(p, normal, size, tileSize) : shape.uvAt(i));
        // The paint is mixed in here; the merged mesh is drawn in white and paints nothing itself.
        auto mix = [paint](float own, float painted) { return own + (own * painted - own) * paint; };
        // Paint 0 keeps the vertex's own colour and 1 multiplies it fully; alpha is multiplied in
        // either case.
        merged.colors.push_back({mix(c.r, color.r), mix(c.g, color.g), mix(c.b, color.b), c.a * color.a});
        merged.paint.push_back(0);
        merged.glow.push_back(shape.glowAt(i));
    }
    const bool mirrored = model.determinant3() < 0;
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
        // Swapping two corners undoes the reversal of winding that a negative determinant causes.
        if (mirrored) std::swap(b, c);
        merged.indices.insert(merged.indices.end(), {base + a, base + b, base + c});
    }
}

}  // namespace rt
