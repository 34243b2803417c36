// Meshes on the GPU, uploaded on first use and again whenever a mesh's version moves on (dents).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/mesh.h"
#include "platform/window/gl.h"

namespace rt {

class Log;

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    Vec3 boundsMin, boundsMax;  // measured on upload: game-made meshes may not have their bounds set
};

class GpuMeshes {
public:
    explicit GpuMeshes(Log& log) : log_(log) {}
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;
    ~GpuMeshes();

    // None for an empty or malformed mesh (a malformed one is reported once).
    const GpuMesh* get(const MeshPtr& mesh);
    // Frees the meshes that nothing holds any more.
    void collect();

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        GpuMesh gpu;
        uint64_t version = 0;
        bool broken = false;
    };
    void upload(const Mesh& mesh, Entry& e);
    static void release(Entry& e);
    Log& log_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace rt
