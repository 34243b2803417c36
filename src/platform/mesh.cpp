/*
 * Computes bounds and normals for triangle meshes and builds the primitive shapes and ribbons. The
 * builders append vertices, normals and uvs together, so that one index serves the three lists,
 * and finish with recalculateBounds(). Triangles are wound so that the cross product of their
 * first two edges points to the visible side; box and plane get this from quad(), the rounded
 * shapes and the ribbon from their own index order. Code that edits vertices afterwards has to
 * refresh the bounds and call changed() itself.
 */
#include "platform/mesh.h"

#include <cmath>

namespace rt {

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    // Starts from a real vertex, not from zero, so the origin is not drawn into the box: x values
    // from 2 to 5 give 2 to 5, not 0 to 5.
    boundsMin = boundsMax = vertices[0];
    for (Vec3 v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.x), std::min(boundsMin.y, v.y), std::min(boundsMin.z, v.z)};
        boundsMax = {std::max(boundsMax.x, v.x), std::max(boundsMax.y, v.y), std::max(boundsMax.z, v.z)};
    }
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        // Left unnormalized on purpose of the sum: its length is twice the triangle's area, so
        // large triangles weigh more in a shared vertex's normal. A vertex that no triangle uses
        // ends with a zero normal.
        Vec3 n = cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
}

namespace meshes {

namespace {
// Appends one flat face with four vertices of its own. The front is the side u x v points to: u =
// +X and v = +Y face +Z, so swapping the two turns the face over.
void quad(Mesh& m, Vec3 origin, Vec3 u, Vec3 v) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    Vec3 n = cross(u, v).normalized();  // out of a box, up from a plane
    m.vertices.insert(m.vertices.end(), {origin, origin + u, origin + u + v, origin + v});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

MeshPtr box(Vec3 s) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    Vec3 h = s * 0.5f;
    // For the six faces, u and v are picked so that their cross product points out of the box.
    // Corners are not shared between faces, which makes 24 vertices and keeps the edges sharp.
    quad(*m, {-h.x, -h.y, h.z}, {s.x, 0, 0}, {0, s.y, 0});   // front (+z)
    quad(*m, {h.x, -h.y, -h.z}, {-s.x, 0, 0}, {0, s.y, 0});  // back
    quad(*m, {h.x, -h.y, h.z}, {0, 0, -s.z}, {0, s.y, 0});   // right
    quad(*m, {-h.x, -h.y, -h.z}, {0, 0, s.z}, {0, s.y, 0});  // left
    quad(*m, {-h.x, h.y, h.z}, {s.x, 0, 0}, {0, 0, -s.z});   // top
    quad(*m, {-h.x, -h.y, -h.z}, {s.x, 0, 0}, {0, 0, s.z});  // bottom
    m->recalculateBounds();
    return m;
}

MeshPtr plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    m->name = "plane";
    // A count below 1 becomes 1, which also keeps the division below from dividing by zero. With 2
    // there are 4 cells, 16 vertices and 24 indices.
    int n = std::max(subdivisions, 1);
    float sx = width / n, sz = depth / n;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            quad(*m, {-width / 2 + i * sx, 0, depth / 2 - j * sz}, {sx, 0, 0}, {0, 0, -sz});
    m->recalculateBounds();
    return m;
}

MeshPtr cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "cylinder";
    segments = std::max(segments, 3);
    float h = height / 2;
    // A segment adds 10 vertices: 4 for the side, with normals pointing outwards from the axis,
    // and 3 for a cap triangle at either end, whose normals point up or down.
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)};
        Vec3 p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        uint32_t b = static_cast<uint32_t>(m->vertices.size());
        Vec3 n0 = p0.normalized(), n1 = p1.normalized();
        m->vertices.insert(m->vertices.end(), {p0 + Vec3{0, -h, 0}, p1 + Vec3{0, -h, 0}, p1 + Vec3{0, h, 0},
                                               p0 + Vec3{0, h, 0}});
        m->normals.insert(m->normals.end(), {n0, n1, n1, n0});
        m->uvs.insert(m->uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // The angle runs from +X towards +Z, so b, b+1, b+2 would face inwards; the order is
        // reversed to face out. The top cap is reversed for the same reason, the bottom one is
        // not.
        m->indices.insert(m->indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        for (float y : {h, -h}) {
            uint32_t c = static_cast<uint32_t>(m->vertices.size());
            Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
            m->vertices.insert(m->vertices.end(), {{0, y, 0}, p0 + Vec3{0, y, 0}, p1 + Vec3{0, y, 0}});
            m->normals.insert(m->normals.end(), {n, n, n});
            m->uvs.insert(m->uvs.end(), {{0.5f, 0.5f}, {0, 0}, {1, 0}});
            if (y > 0)
                m->indices.insert(m->indices.end(), {c, c + 2, c + 1});
            else
                m->indices.insert(m->indices.end(), {c, c + 1, c + 2});
        }
    }
    m->recalculateBounds();
    return m;
}

MeshPtr sphere(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    segments = std::max(segments, 4);
    int rings = segments / 2;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * r / rings;
        // One column more than there are segments: the last repeats the first one's positions with
        // u = 1, so the texture does not run backwards across the seam. 16 segments give 9 rows of
        // 17 vertices.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * s / segments;
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // b is the vertex straight below a, one row on. In the rows at the poles, one triangle
            // of the pair collapses to practically no area.
            uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
            m->indices.insert(m->indices.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    m->recalculateBounds();
    return m;
}

// Replaces the geometry but leaves the mesh's name, colors, paint and glow as they were. An empty
// line gives an empty mesh, and a single point gives two vertices and no triangles.
void ribbon(Mesh& mesh, const std::vector<Vec3>& line, float width) {
    mesh.vertices.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.indices.clear();
    for (size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, with the point
        // itself standing in at the ends. Height is left out, so the band stays level across its
        // width; side points right when looking along the line.
        Vec3 a = line[i > 0 ? i - 1 : i], b = line[i + 1 < line.size() ? i + 1 : i];
        Vec3 along = Vec3{b.x - a.x, 0, b.z - a.z}.normalized();
        Vec3 side{along.z * width / 2, 0, -along.x * width / 2};
        mesh.vertices.push_back(line[i] - side);
        mesh.vertices.push_back(line[i] + side);
        mesh.normals.push_back(Vec3::up());
        mesh.normals.push_back(Vec3::up());
        mesh.uvs.push_back({0, 0});
        mesh.uvs.push_back({1, 0});
    }
    for (uint32_t i = 0; i + 1 < line.size(); ++i) {
        uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        // Wound as the planes are, so the top is the front face.
        mesh.indices.insert(mesh.indices.end(), {l1, r1, r0, l1, r0, l0});
    }
    mesh.recalculateBounds();
    mesh.changed();
}

MeshPtr ribbon(const std::vector<Vec3>& line, float width) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "ribbon";
    ribbon(*mesh, line, width);
    return mesh;
}

}  // namespace meshes

// ValueTraits<MeshPtr> gives a mesh as its name and refuses to set one.
void MeshFilter::describe(Describer<MeshFilter>& d) {
    d.base<Component>().field("mesh", &MeshFilter::mesh);
}

void MeshRenderer::describe(Describer<MeshRenderer>& d) {
    d.base<Component>().field("castShadows", &MeshRenderer::castShadows).field("layer", &MeshRenderer::layer);
}

}  // namespace rt
