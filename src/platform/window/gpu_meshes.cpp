/*
 * Keeps one vertex array and its two buffers for each mesh asked for, keyed by the mesh's address.
 * The entry point is get, which checks that the entry still belongs to that mesh, uploads when the
 * version differs and hands back the buffers for drawing. A weak pointer in each entry tells a
 * live mesh from a freed one, so the cache never keeps a mesh alive. Its memory shrinks only when
 * collect is called, and each call that uploads or releases needs the GL context current.
 */
#include "platform/window/gpu_meshes.h"

#include <algorithm>
#include <vector>

#include "platform/log.h"

namespace rt {

namespace {
constexpr int kVertexFloats = 14;  // position 3, normal 3, uv 2, colour 4, paint 1, glow 1
// Where the paint and glow pair sits: after the instance attributes (4 to 11).
constexpr GLuint kSurfaceAttribute = 12;
}  // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [mesh, e] : entries_) release(e);
}

const GpuMesh* GpuMeshes::get(const MeshPtr& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
    Entry& e = entries_[mesh.get()];
    // An expired owner locks to null, which never equals the mesh passed in, so an address used
    // again by a new mesh is caught here before the old buffers can be drawn.
    if (e.owner.lock() != mesh) {
        // A new mesh, or a new one where a freed one used to live.
        release(e);
        e = Entry{};
        e.owner = mesh;
    }
    // The version is stored before the upload, so a malformed mesh is not checked again on each
    // call but only when its version changes.
    if (e.version != mesh->version) {
        e.version = mesh->version;
        upload(*mesh, e);
    }
    return e.broken ? nullptr : &e.gpu;
}

void GpuMeshes::upload(const Mesh& m, Entry& e) {
    for (uint32_t i : m.indices)
        if (i >= m.vertices.size()) {
            // The flag still holds the last upload's result here, so a mesh that stays malformed
            // over several versions is logged once.
            if (!e.broken)
                log_.error("Mesh \"" + m.name + "\" has an index beyond its " +
                           std::to_string(m.vertices.size()) + " vertices; it is not drawn");
            e.broken = true;
            return;
        }
    e.broken = false;
    std::vector<float> data;
    data.reserve(m.vertices.size() * kVertexFloats);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vec3 p = m.vertices[i], n = m.normalAt(i);
        Vec2 uv = m.uvAt(i);
        Color c = m.colorAt(i);
        float paint = m.paintAt(i), glow = m.glowAt(i);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a, paint, glow});
    }
    if (!e.gpu.vao) {
        glGenVertexArrays(1, &e.gpu.vao);
        glGenBuffers(1, &e.gpu.vertexBuffer);
        glGenBuffers(1, &e.gpu.indexBuffer);
    }
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    // A vertex is 14 * 4 = 56 bytes, and the running offset puts the five attributes at bytes 0,
    // 12, 24, 32 and 48. The sizes below must add up to kVertexFloats and follow the order of the
    // insert above.
    constexpr GLsizei stride = kVertexFloats * sizeof(float);
    const struct {
        GLuint location;
        int size;
    } attributes[] = {{0, 3}, {1, 3}, {2, 2}, {3, 4}, {kSurfaceAttribute, 2}};
    size_t offset = 0;
    for (auto [location, size] : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(size) * sizeof(float);
    }
    // The vertex array remembers its index buffer, so it is unbound before other code can bind a
    // different one into it.
    glBindVertexArray(0);
    e.gpu.indexCount = static_cast<GLsizei>(m.indices.size());
    // Reading the first vertex relies on get having turned empty meshes away.
    e.gpu.boundsMin = e.gpu.boundsMax = m.vertices[0];
    for (Vec3 v : m.vertices) {
        e.gpu.boundsMin = {std::min(e.gpu.boundsMin.x, v.x), std::min(e.gpu.boundsMin.y, v.y),
                           std::min(e.gpu.boundsMin.z, v.z)};
        e.gpu.boundsMax = {std::max(e.gpu.boundsMax.x, v.x), std::max(e.gpu.boundsMax.y, v.y),
                           std::max(e.gpu.boundsMax.z, v.z)};
    }
}

void GpuMeshes::release(Entry& e) {
    if (!e.gpu.vao) return;
    glDeleteVertexArrays(1, &e.gpu.vao);
    glDeleteBuffers(1, &e.gpu.vertexBuffer);
    glDeleteBuffers(1, &e.gpu.indexBuffer);
    e.gpu = {};
}

void GpuMeshes::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rt
