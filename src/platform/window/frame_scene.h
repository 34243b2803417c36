// What one frame draws, gathered in a single walk over the live objects: cameras, the light, meshes,
// sprites, screen textures and canvases.
#pragma once

#include <vector>

#include "platform/camera.h"
#include "platform/mesh.h"
#include "platform/ui.h"

namespace rt {

class World;

struct FrameScene {
    struct MeshItem {
        const MeshRenderer* renderer;
        const MeshFilter* filter;
    };
    std::vector<Camera*> cameras;  // enabled, in increasing depth
    DirectionalLight* light = nullptr;
    std::vector<MeshItem> meshes;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const ScreenTexture*> screenTextures;
    std::vector<Canvas*> canvases;  // enabled, in sorting order

    void gather(const World& world);
};

// The post-processing pass on a camera's object, when it is switched on.
const PostProcessing* postProcessingOf(const Camera& camera);

}  // namespace rt
