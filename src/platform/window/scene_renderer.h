// The 3D pass: every enabled camera in order of depth, with one directional light, shadow maps, fog
// and the sky. What repeats is drawn instanced: static objects are sorted once into batches per
// mesh, look and region of the city and kept on the GPU until the set of static objects changes;
// moving objects are regrouped every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/frame_scene.h"
#include "platform/window/gl_program.h"
#include "platform/window/mat4.h"
#include "platform/window/offscreen_target.h"
#include "platform/window/post_process.h"
#include "platform/window/sky_pass.h"

namespace rt {

class World;
class GpuMeshes;
class GpuTextures;
struct GpuMesh;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int64_t triangles = 0;     // 3D triangles drawn, shadow passes included
    int staticRebuilds = 0;    // since the renderer began
    int stillShadowDraws = 0;  // since the renderer began: the static casters drawn into their shadow map
    double prepareMs = 0;  // the renderer's own CPU work before any draw call: matrices, grouping, uploads
};

// Per instance: model matrix, colour, normal matrix.
struct InstanceData {
    float model[16];
    float color[4];
    float normal[9];
};

class SceneRenderer {
public:
    SceneRenderer(World& world, GpuMeshes& meshes, GpuTextures& textures);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    bool init(std::string& error);
    // The textures of static objects count as on show whether or not the last frame drew them: their
    // batches hold them until the static objects change.
    void keepStaticTextures();
    // Draws into `target` (width x height pixels). Without any camera the screen is cleared to black.
    void draw(const FrameScene& scene, GLuint target, int width, int height, RenderStats& stats);

private:
    struct Look {
        const Mesh* mesh = nullptr;
        GLuint texture = 0;
        float emission = 0;
        Vec2 tileSize;
        bool repeats = false;  // a tiled texture wraps around
        bool unlit = false, castShadows = true, mirrored = false;
        int layer = 0;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Batch {
        MeshPtr mesh;
        Look look;
        size_t first = 0, count = 0;
        Vec3 boundsMin, boundsMax;
    };
    // What a static object looked like when the batches were built; any change rebuilds them.
    struct StaticKey {
        Handle renderer;
        const Mesh* mesh;
        uint64_t version;
        Color color;
        std::string texture;
        Vec2 tileSize;
        bool unlit, castShadows;
        float emission;
        int layer;
        Vec3 position, scale;
        Quat rotation;
        const Transform* parent;
        bool operator==(const StaticKey& o) const;
    };
    struct Transparent {
        MeshPtr mesh;
        Look look;
        InstanceData instance;
        Vec3 centre, boundsMin, boundsMax;
        bool isStatic = false;
    };
    // What a map's picture of the static objects was taken with; any change takes it again.
    struct PictureKey {
        int rebuilds = -1;
        uint32_t mask = 0;
        Color background, lightColor, ambient;
        Vec3 toLight;
        float viewFill = 0;
        bool lit = false;
        friend bool operator==(const PictureKey&, const PictureKey&) = default;
    };

    Look lookOf(const MeshRenderer& r, const Mesh* mesh, bool mirrored);
    // What tells two looks apart when instances are grouped.
    static int lookFlags(const Look& look);
    void collect(const FrameScene& scene);
    void rebuildStatic();
    void prepareShadowMaps();
    void drawStillShadows(RenderStats& stats);
    void drawShadows(const FrameScene& scene, RenderStats& stats);
    // The scene program in use with a view and the scene's light; shadows and fog as asked.
    void useScene(const FrameScene& scene, const Mat4& viewProjection, Vec3 eye, bool shadows, bool fog);
    void drawCamera(const FrameScene& scene, const Camera& camera, float aspect, RenderStats& stats);
    void drawOpaque(const Camera& camera, const Frustum& frustum, bool statics, bool moving,
                    RenderStats& stats);
    void drawTransparent(const Camera& camera, const Frustum& frustum, Vec3 eye, bool statics, bool moving,
                         RenderStats& stats);
    // Takes the static objects a camera draws from straight above, when they or the light changed.
    void takePicture(const FrameScene& scene, const Camera& camera, RenderStats& stats);
    void drawPicture(RenderStats& stats);
    void drawBatch(GLuint buffer, const Batch& batch, RenderStats& stats);
    void bindLook(GlProgram& program, const Look& look);
    Mat4 lightViewProjection(const Camera& camera, Vec3 lightForward) const;

    World& world_;
    GpuMeshes& meshes_;
    GpuTextures& textures_;
    GlProgram scene_, shadow_;
    PostProcess post_;
    SkyPass sky_;
    MeshPtr quad_;

    std::vector<StaticKey> staticKeys_, frameKeys_;
    std::vector<const FrameScene::MeshItem*> frameStatic_;
    std::vector<Batch> staticBatches_;
    std::vector<std::string> staticTextures_;
    GLuint staticBuffer_ = 0;
    std::vector<Batch> dynamicBatches_;
    std::vector<InstanceData> dynamicInstances_;
    GLuint dynamicBuffer_ = 0;
    std::vector<Transparent> transparent_;
    GLuint transparentBuffer_ = 0;
    int staticRebuilds_ = 0;

    // The shadow map, and beside it the static casters' depth alone, drawn again only when the light's
    // square moves or the static objects change: each frame starts from a copy of it.
    GLuint shadowFramebuffer_ = 0, shadowMap_ = 0, stillFramebuffer_ = 0, stillMap_ = 0;
    int shadowSize_ = 0;
    ShadowMode shadowMode_ = ShadowMode::None;
    Mat4 lightViewProjection_, stillLightViewProjection_;
    int stillRebuilds_ = -1, stillShadowDraws_ = 0;

    OffscreenTarget picture_;
    PictureKey pictureKey_;
    Mat4 pictureViewProjection_;
    MeshPtr pictureQuad_;
    GLuint pictureBuffer_ = 0;
};

}  // namespace rt
