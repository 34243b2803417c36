// Low-poly models from assets/meshes/NAME.json: a list of primitive parts (box, cylinder, sphere or
// raw triangles), each placed, turned and coloured. One mesh per name and world, so that every object
// showing a model shares it and the renderer draws them together.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/mesh.h"

namespace rt {

class Log;

// A name of a file under assets/: parts of letters, digits, '_', '-' and '.', joined by '/', none of
// them "." or "..". Anything else never reaches the file system.
bool isAssetName(std::string_view name);

// Builds `out` from a model document; false with the reason when the document is not a valid model.
bool parseMeshDocument(std::string_view json, Mesh& out, std::string& error);

class MeshAssets {
public:
    MeshAssets(std::string assetDir, Log& log) : assetDir_(std::move(assetDir)), log_(log) {}
    // A missing or broken file is an error in the log that names it, and an empty mesh of that name:
    // the object is still there, it draws nothing.
    MeshPtr get(const std::string& name);
    // Forgets the models nothing else holds (they are read again when next asked for); how many went.
    size_t dropUnused();

private:
    std::string assetDir_;
    Log& log_;
    std::unordered_map<std::string, MeshPtr> loaded_;
};

}  // namespace rt
