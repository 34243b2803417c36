// Static shapes that share a look, baked into one mesh in world space, so that a square of the city
// is one draw call per look instead of one per shape. What the instance data gave each shape in the
// shader (its matrix, its paint, the repeats of a tiled façade) is worked out here, once, the same way.
#pragma once

#include "platform/mesh.h"
#include "platform/window/mat4.h"

namespace rt {

// Appends `shape`, moved by `model` and painted `color`, to `merged`. A `tileSize` above zero gives
// the uvs the shader would give a tiled box; a mirroring matrix has its triangles turned, so that
// the merged mesh has one winding.
void appendMerged(Mesh& merged, const Mesh& shape, const Mat4& model, Color color, Vec2 tileSize);

}  // namespace rt
