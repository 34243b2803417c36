/*
 * Draws a frame's scene in passes: collect sorts the objects into static, moving and transparent
 * ones, then come the shadow map, any static pictures, and each camera in turn. Opaque static
 * objects are baked into merged meshes that stay until a key of their properties changes; moving
 * ones are grouped by look and drawn as instances. A counter of static rebuilds links the caches:
 * the still shadows and the picture compare it with the value they were made at. The passes share
 * GL state, so each sets what it needs, and draw puts the common state back at the end.
 */
#include "platform/window/scene_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>

#include "platform/scene_object.h"
#include "platform/window/gpu_meshes.h"
#include "platform/window/gpu_textures.h"
#include "platform/window/shaders.h"
#include "platform/window/static_merge.h"
#include "platform/world.h"

namespace rt {

namespace {

// Static batches are split into squares of the ground for culling: few enough calls for a view over a
// whole town, small enough to leave most of it out of a view from the street.
constexpr float kCellSize = 200;
// Locations 4 to 7 take the model matrix, 8 the colour and 9 to 11 the normal matrix. Location 12
// belongs to the vertex data in gpu_meshes.cpp, so this block cannot grow without moving that one.
constexpr GLuint kInstanceAttribute = 4;
constexpr int kPictureSize = 2048;  // a map's picture of the static objects, texels a side

// The shadow map's texels a side, and how far from the camera shadows reach at most.
struct QualityLook {
    int shadowMapSize;
    float shadowDistance;
};
// Low, medium, high.
constexpr QualityLook kQuality[] = {{1024, 60}, {2048, 90}, {2048, 130}};

InstanceData instanceOf(const Mat4& model, Color color) {
    InstanceData d;
    std::memcpy(d.model, model.data(), sizeof d.model);
    d.color[0] = color.r, d.color[1] = color.g, d.color[2] = color.b, d.color[3] = color.a;
    auto n = model.normalMatrix();
    std::memcpy(d.normal, n.data(), sizeof d.normal);
    return d;
}

void bindInstances(GLuint buffer, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(InstanceData);
    size_t base = first * sizeof(InstanceData);
    auto attribute = [&](GLuint location, int size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset));
        // A divisor of 1 moves the attribute on once per instance; without it each vertex would
        // read the next instance's data.
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint i = 0; i < 4; ++i)
        attribute(kInstanceAttribute + i, 4, offsetof(InstanceData, model) + i * 16);
    attribute(kInstanceAttribute + 4, 4, offsetof(InstanceData, color));
    for (GLuint i = 0; i < 3; ++i)
        attribute(kInstanceAttribute + 5 + i, 3, offsetof(InstanceData, normal) + i * 12);
}

// Makes the buffer on first use and replaces its whole store, so the size may differ from one call
// to the next. The old contents are gone afterwards.
void upload(GLuint& buffer, const void* data, size_t bytes, GLenum usage) {
    if (!buffer) glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, usage);
}

void setColor(GLint location, Color c, float scale = 1) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

MeshPtr makeQuad() {
    // A unit sprite in the XY plane; drawn from both sides.
    auto m = std::make_shared<Mesh>();
    m->name = "sprite";
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->normals.assign(4, Vec3{0, 0, -1});
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Culling is off in the transparent pass, where sprites are drawn, so this one winding serves
    // both sides.
    m->indices = {0, 2, 1, 0, 3, 2};
    m->recalculateBounds();
    return m;
}

using LookKey = std::tuple<const Mesh*, GLuint, float, float, float, int>;
// Mixes the fields of a look into one hash. A collision costs only time, because the map still
// compares the whole tuple.
struct LookHash {
    size_t operator()(const LookKey& k) const {
        auto [mesh, texture, emission, tileX, tileY, flags] = k;
        size_t h = std::hash<const void*>()(mesh);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b9 + (h << 6) + (h >> 2); };
        mix(std::hash<GLuint>()(texture));
        mix(std::hash<float>()(emission));
        mix(std::hash<float>()(tileX));
        mix(std::hash<float>()(tileY));
        return h ^ (static_cast<size_t>(flags) << 1);
    }
};

// Camera viewports are shares of the screen with y downwards; GL counts pixels from the bottom.
struct PixelRect {
    int x, y, width, height;
};
// Turns a viewport share into GL pixels. The edges are rounded rather than the sizes, so
// neighbouring viewports meet without a gap. The top right corner {0.75, 0, 0.25, 0.25} of a 1920
// by 1080 screen has edges 1440 and 1920 across, 0 and 270 down, and becomes {1440, 810, 480,
// 270}. A share wholly off the screen comes out with no width or height, which draw skips.
PixelRect pixelsOf(Rect share, int width, int height) {
    auto px = [](float v, int size) {
        return static_cast<int>(std::lround(clamp01(v) * static_cast<float>(size)));
    };
    int x0 = px(share.x, width), x1 = px(share.x + share.width, width);
    int top = px(share.y, height), bottom = px(share.y + share.height, height);
    return {x0, height - bottom, std::max(x1 - x0, 0), std::max(bottom - top, 0)};
}

}  // namespace

// Decides whether the baked batches still hold. Whatever rebuildStatic bakes into a batch or its
// look has to be compared here, or a change to it would leave the old picture on screen.
bool SceneRenderer::StaticKey::operator==(const StaticKey& o) const {
    return renderer == o.renderer && mesh == o.mesh && version == o.version && color == o.color &&
           texture == o.texture && tileSize == o.tileSize && unlit == o.unlit &&
           castShadows == o.castShadows && emission == o.emission && layer == o.layer &&
           position == o.position && scale == o.scale && rotation == o.rotation && parent == o.parent;
}

SceneRenderer::SceneRenderer(World& world, GpuMeshes& meshes, GpuTextures& textures)
    : world_(world), meshes_(meshes), textures_(textures), quad_(makeQuad()) {}

// Needs the GL context still current. The programs, the post pass and the other members free their
// own objects after this body.
SceneRenderer::~SceneRenderer() {
    for (GLuint b : {staticBuffer_, dynamicBuffer_, transparentBuffer_, pictureBuffer_})
        if (b) glDeleteBuffers(1, &b);
    for (GLuint f : {shadowFramebuffer_, stillFramebuffer_})
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint t : {shadowMap_, stillMap_})
        if (t) glDeleteTextures(1, &t);
}

// The chain stops at the first failure, so the error is that of the step that failed.
bool SceneRenderer::init(std::string& error) {
    return scene_.build("scene", shaders::kSceneVertex, shaders::kSceneFragment, error) &&
           shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) &&
           post_.init(error) && sky_.init(error);
}

// Static batches keep bare texture ids and do not ask for them by name each frame. Asking here
// marks them as used in the current frame, so that GpuTextures::dropUnused does not free an image
// a batch still draws with. It has to run between beginFrame and dropUnused.
void SceneRenderer::keepStaticTextures() {
    for (const std::string& name : staticTextures_) textures_.named(name);
}

// Gathers what must be equal for two objects to share a draw call. Asking for the texture may load
// it, and counts as use in this frame. A tile size whose x is zero or less means the image does
// not repeat.
SceneRenderer::Look SceneRenderer::lookOf(const MeshRenderer& r, const Mesh* mesh, bool mirrored) {
    Look look;
    look.mesh = mesh;
    look.texture = textures_.named(r.material.texture).id;
    look.emission = r.material.emission;
    look.tileSize = r.material.tileSize;
    look.repeats = look.tileSize.x > 0;
    look.unlit = r.material.unlit;
    look.castShadows = r.castShadows;
    look.mirrored = mirrored;
    look.layer = r.layer;
    return look;
}

// Packs the switches into bits 0 to 3 and the layer into bits 4 to 8. An unlit, repeating look on
// layer 3 gives 1 + 8 + 48 = 57.
int SceneRenderer::lookFlags(const Look& look) {
    return int(look.unlit) | int(look.castShadows) << 1 | int(look.mirrored) << 2 | int(look.repeats) << 3 |
           (look.layer & 31) << 4;
}

// Refills the frame's lists from the scene and uploads the moving instances. The lists are cleared
// rather than made anew, which keeps their memory. The pointers in frameStatic_ reach into the
// scene's own list, so they hold only as long as that scene does.
void SceneRenderer::collect(const FrameScene& scene) {
    frameKeys_.clear();
    frameStatic_.clear();
    dynamicBatches_.clear();
    dynamicInstances_.clear();
    transparent_.clear();
    std::unordered_map<LookKey, std::vector<InstanceData>, LookHash> groups;
    std::vector<std::pair<LookKey, Look>> order;
    std::vector<MeshPtr> holds;
    for (const FrameScene::MeshItem& item : scene.meshes) {
        const MeshPtr& mesh = item.filter->mesh;
        const GpuMesh* gpu = meshes_.get(mesh);
        if (!gpu) continue;
        const MeshRenderer& r = *item.renderer;
        // A transparent static object is not baked, because it has to be sorted by distance for
        // each camera; its isStatic mark still lets the picture include it.
        if (r.isStatic && !r.material.transparent) {
            const Transform& t = r.transform();
            // Only local values and the parent are gathered, so a frame without changes needs no
            // matrices for its static objects.
            frameKeys_.push_back({r.handle(), mesh.get(), mesh->version, r.material.color, r.material.texture,
                                  r.material.tileSize, r.material.unlit, r.castShadows, r.material.emission,
                                  r.layer, t.localPosition, t.localScale, t.localRotation, t.parent()});
            frameStatic_.push_back(&item);
            continue;
        }
        Mat4 model = worldMatrix(r.transform());
        // A mirroring scale such as {-1, 1, 1} has determinant -1 and turns each triangle's
        // winding round; the look carries this so that bindLook can swap the front face.
        bool mirrored = model.determinant3() < 0;
        Look look = lookOf(r, mesh.get(), mirrored);
        InstanceData instance = instanceOf(model, r.material.color);
        if (r.material.transparent) {
            Vec3 lo, hi;
            transformBounds(model, gpu->boundsMin, gpu->boundsMax, lo, hi);
            // The sorting point is the middle of the mesh's box rather than its origin, which may
            // lie at a corner or outside the shape.
            transparent_.push_back({mesh, look, instance,
                                    model.transformPoint((gpu->boundsMin + gpu->boundsMax) * 0.5f), lo, hi,
                                    r.isStatic});
            continue;
        }
        int flags = lookFlags(look);
        LookKey key{mesh.get(), look.texture, look.emission, look.tileSize.x, look.tileSize.y, flags};
        auto [it, fresh] = groups.try_emplace(key);
        // The first object of a group fixes its place in the order, so batches follow the scene
        // and not the hash map. The mesh pointer is held as well, since the key has only a bare
        // address.
        if (fresh) {
            order.emplace_back(key, look);
            holds.push_back(mesh);
        }
        it->second.push_back(instance);
    }
    // Lays the groups end to end in one buffer: groups of 3 and 2 instances become batches with
    // first 0, count 3 and first 3, count 2.
    for (size_t i = 0; i < order.size(); ++i) {
        auto& list = groups[order[i].first];
        Batch b;
        b.mesh = holds[i];
        b.look = order[i].second;
        b.first = dynamicInstances_.size();
        b.count = list.size();
        dynamicInstances_.insert(dynamicInstances_.end(), list.begin(), list.end());
        dynamicBatches_.push_back(std::move(b));
    }
    if (!dynamicInstances_.empty())
        upload(dynamicBuffer_, dynamicInstances_.data(), dynamicInstances_.size() * sizeof(InstanceData),
               GL_STREAM_DRAW);
    for (const SpriteRenderer* s : scene.sprites) {
        // The sprite's size scales the unit quad before the object's own matrix applies, so a size
        // of {2, 1} is 2 wide in local units, then turned and scaled with the object.
        Mat4 model = worldMatrix(s->transform()) * Mat4::trs({}, Quat::identity(), {s->size.x, s->size.y, 1});
        Look look;
        look.mesh = quad_.get();
        look.texture = textures_.sprite(s->sprite).id;
        look.unlit = true;
        look.castShadows = false;
        Vec3 lo, hi;
        transformBounds(model, quad_->boundsMin, quad_->boundsMax, lo, hi);
        transparent_.push_back(
            {quad_, look, instanceOf(model, s->color), model.transformPoint({}), lo, hi, false});
    }
    // The lists are compared in order, so an object added, removed, changed or moved to another
    // place in the list bakes everything again.
    if (frameKeys_ != staticKeys_) rebuildStatic();
}

// Bakes the frame's static objects into new merged meshes, dropping the earlier batches whole.
// Raising the counter first is what makes the still shadow map and the picture out of date.
void SceneRenderer::rebuildStatic() {
    ++staticRebuilds_;
    staticKeys_ = frameKeys_;
    staticBatches_.clear();
    staticTextures_.clear();
    // One mesh per look and square: the shapes' own meshes, matrices and paints are baked into it, and
    // it is drawn as a single instance that moves and paints nothing.
    std::unordered_map<LookKey, std::unordered_map<int64_t, size_t>, LookHash> index;
    for (const FrameScene::MeshItem* item : frameStatic_) {
        const MeshPtr& mesh = item->filter->mesh;
        // Not tested for null: collect listed only the objects whose mesh get accepted, and it
        // calls this in the same pass.
        const GpuMesh* gpu = meshes_.get(mesh);
        const MeshRenderer& r = *item->renderer;
        Mat4 model = worldMatrix(r.transform());
        // The mesh and the mirroring are left out of the look, so that different shapes can share
        // a batch.
        Look look = lookOf(r, nullptr, false);
        const std::string& texture = r.material.texture;
        if (!texture.empty() &&
            std::find(staticTextures_.begin(), staticTextures_.end(), texture) == staticTextures_.end())
            staticTextures_.push_back(texture);
        Vec3 lo, hi;
        transformBounds(model, gpu->boundsMin, gpu->boundsMax, lo, hi);
        Vec3 c = (lo + hi) * 0.5f;
        // A shape belongs to the square its box's middle lies in, even if it hangs over the edge.
        // Rounding down keeps the squares equal around zero: x = -50 falls in square -1 and x = 50
        // in square 0, where a plain cast would put both in 0.
        int64_t cx = static_cast<int64_t>(std::floor(c.x / kCellSize)),
                cz = static_cast<int64_t>(std::floor(c.z / kCellSize));
        Vec2 tile = look.tileSize;
        // The tile size goes to appendMerged with the shape instead, so shapes tiled differently
        // can share a batch. Whether the image repeats stays in the flags, because that is a
        // setting of the texture itself.
        look.tileSize = {};
        auto& byCell = index[LookKey{nullptr, look.texture, look.emission, 0, 0, lookFlags(look)}];
        // Folds the square into one number: {2, -1} gives 2 * 1000003 - 1 = 2000005. The value
        // stored is the index the new batch is about to get, so the push must follow at once.
        auto [it, fresh] = byCell.try_emplace(cx * 1000003 + cz, staticBatches_.size());
        if (fresh) {
            Batch batch;
            batch.mesh = std::make_shared<Mesh>();
            batch.mesh->name = "static batch";
            look.mesh = batch.mesh.get();
            batch.look = look;
            batch.boundsMin = lo;
            batch.boundsMax = hi;
            staticBatches_.push_back(std::move(batch));
        }
        Batch& b = staticBatches_[it->second];
        // The box grows with each shape, so it may reach beyond the square; culling goes by this
        // box, not by the square.
        b.boundsMin = {std::min(b.boundsMin.x, lo.x), std::min(b.boundsMin.y, lo.y),
                       std::min(b.boundsMin.z, lo.z)};
        b.boundsMax = {std::max(b.boundsMax.x, hi.x), std::max(b.boundsMax.y, hi.y),
                       std::max(b.boundsMax.z, hi.z)};
        appendMerged(*b.mesh, *mesh, model, r.material.color, tile);
    }
    for (size_t i = 0; i < staticBatches_.size(); ++i)
        staticBatches_[i].first = i, staticBatches_[i].count = 1;
    // The vertices are already in world space and painted, so each batch gets an identity matrix
    // and white, at its own index in the buffer.
    std::vector<InstanceData> plain(staticBatches_.size(), instanceOf(Mat4::identity(), Color::white()));
    if (!plain.empty())
        upload(staticBuffer_, plain.data(), plain.size() * sizeof(InstanceData), GL_STATIC_DRAW);
}

// Sets the texture, uniforms and winding for one look. The program passed must be the one in use,
// since uniforms go to the current program. Unit 0 is made active here because useScene leaves
// unit 1 active.
void SceneRenderer::bindLook(GlProgram& program, const Look& look) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, look.texture ? look.texture : textures_.white().id);
    if (look.texture && look.repeats) {
        // Images load clamped at their edges (the UI's need); a tiled façade repeats.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    glUniform1i(program.uniform("uUnlit"), look.unlit ? 1 : 0);
    glUniform1f(program.uniform("uEmission"), look.emission);
    glUniform2f(program.uniform("uTile"), look.tileSize.x, look.tileSize.y);
    // Unmirrored shapes have clockwise front faces; swapping the rule for mirrored ones lets back
    // face culling keep their outsides.
    glFrontFace(look.mirrored ? GL_CCW : GL_CW);
}

// Looking the mesh up here also uploads it the first time, which is when a freshly baked batch
// reaches the GPU. The instance pointers are set again on each draw, because one mesh's vertex
// array may be drawn from different buffers. The counts show what was sent: a cube of 36 indices
// drawn 10 times adds 120 triangles.
void SceneRenderer::drawBatch(GLuint buffer, const Batch& batch, RenderStats& stats) {
    const GpuMesh* gpu = meshes_.get(batch.mesh);
    if (!gpu || batch.count == 0) return;
    glBindVertexArray(gpu->vao);
    bindInstances(buffer, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(batch.count);
    stats.triangles += static_cast<int64_t>(gpu->indexCount / 3) * static_cast<int64_t>(batch.count);
}

// Builds the light's orthographic matrix around the ground ahead of the camera. At medium quality
// with a far plane of 500, the distance is min(90, 500) = 90, the middle lies 40.5 ahead and the
// half width is 90 * 0.6 * 1.1 = 59.4.
Mat4 SceneRenderer::lightViewProjection(const Camera& camera, Vec3 f) const {
    const QualityLook& q = kQuality[std::clamp(world_.quality().level(), 0, 2)];
    float distance = std::min(q.shadowDistance, camera.farClipPlane);
    const Transform& t = camera.transform();
    Vec3 centre = t.position() + t.forward() * (distance * 0.45f);
    // The square moves in steps of an eighth of its half width, so that the static casters are drawn
    // again only now and then; it is wider by a step's half diagonal, so that it covers what the camera
    // sees wherever the camera is inside a step. A step is a whole number of texels: edges never crawl.
    float radius = distance * 0.6f * 1.1f;
    // The square is 16 steps wide, so a step is 128 texels of a 2048 map and 64 of a 1024 one.
    float step = radius / 8;
    // A light shining almost straight down or up is parallel to the usual up axis, which would
    // leave the rotation without a sideways direction.
    Vec3 up = std::abs(f.y) > 0.99f ? Vec3::forward() : Vec3::up();
    Quat rotation = Quat::lookRotation(f, up);
    Vec3 right = rotation * Vec3::right(), upAxis = rotation * Vec3::up();
    auto snap = [step](float v) { return std::round(v / step) * step; };
    // The middle is measured along the light's own axes, each part is rounded, and the three are
    // added up again. Depth is snapped too: otherwise the matrix would change with each small
    // move, and drawShadows compares it exactly.
    centre = right * snap(dot(centre, right)) + upAxis * snap(dot(centre, upAxis)) + f * snap(dot(centre, f));
    constexpr float kDepth = 400;
    // The eye stands 200 back from the middle along the light, so the 400 of depth covers about
    // the same distance on both sides of it.
    Mat4 view = Mat4::view(centre - f * (kDepth * 0.5f), rotation);
    return Mat4::ortho(-radius, radius, -radius, radius, 0.1f, kDepth) * view;
}

// Makes two depth maps of equal size: one holds the static casters alone, the other is the one the
// scene samples. Nothing is done while the quality level keeps the same map size.
void SceneRenderer::prepareShadowMaps() {
    const QualityLook& q = kQuality[std::clamp(world_.quality().level(), 0, 2)];
    if (shadowFramebuffer_ && shadowSize_ == q.shadowMapSize) return;
    shadowSize_ = q.shadowMapSize;
    // No rebuild count is ever -1, so the next drawShadows fills the still map, whose new storage
    // holds nothing usable.
    stillRebuilds_ = -1;
    if (!shadowFramebuffer_) {
        glGenFramebuffers(1, &shadowFramebuffer_);
        glGenTextures(1, &shadowMap_);
        glGenFramebuffers(1, &stillFramebuffer_);
        glGenTextures(1, &stillMap_);
    }
    for (auto [framebuffer, map] :
         {std::pair{shadowFramebuffer_, shadowMap_}, std::pair{stillFramebuffer_, stillMap_}}) {
        // Both maps get the same format and size, as a depth blit from one to the other requires.
        glBindTexture(GL_TEXTURE_2D, map);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Comparison mode makes a lookup return whether the point is lit instead of the stored
        // depth; with linear filtering the driver can blend neighbouring results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
        // Depth only: no colour to draw or read (glDrawBuffers, as ES 3.0 has no glDrawBuffer).
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
}

// Redraws the static casters' depth. It relies on drawShadows having set the program, matrix,
// viewport and depth state. The matrix and the rebuild count are recorded so that later frames can
// tell whether this map still fits.
void SceneRenderer::drawStillShadows(RenderStats& stats) {
    Frustum box = Frustum::of(lightViewProjection_);
    glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer_);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Batch& b : staticBatches_)
        if (b.look.castShadows && box.intersects(b.boundsMin, b.boundsMax))
            drawBatch(staticBuffer_, b, stats);
    stillLightViewProjection_ = lightViewProjection_;
    stillRebuilds_ = staticRebuilds_;
    ++stillShadowDraws_;
}

// Needs a light and at least one camera, which draw makes sure of before it sets a shadow mode.
// The static casters are copied from their own map and only the moving ones are drawn anew, so a
// still view of a large scene costs little.
void SceneRenderer::drawShadows(const FrameScene& scene, RenderStats& stats) {
    prepareShadowMaps();
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    GLint filter = shadowMode_ == ShadowMode::Soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);

    // One shadow map serves all cameras of the frame. It is centred on the first camera that fills
    // the screen and clears it, or else on the first in the list.
    const Camera* viewer = nullptr;
    for (const Camera* c : scene.cameras)
        if (!c->clearDepthOnly && c->fullScreen()) viewer = viewer ? viewer : c;
    if (!viewer) viewer = scene.cameras.front();
    lightViewProjection_ = lightViewProjection(*viewer, scene.light->transform().forward());

    glViewport(0, 0, shadowSize_, shadowSize_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on steep slopes, so that surfaces
    // do not shade themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    // Both sides cast, so an open or one-sided mesh throws a shadow whichever way it faces the
    // light.
    glDisable(GL_CULL_FACE);
    shadow_.use();
    glUniformMatrix4fv(shadow_.uniform("uLightViewProjection"), 1, GL_FALSE, lightViewProjection_.data());
    // While the camera stays inside one step and the light does not turn, the snapped matrix comes
    // out the same and the still map is used again.
    if (stillRebuilds_ != staticRebuilds_ || !(stillLightViewProjection_.m == lightViewProjection_.m))
        drawStillShadows(stats);
    // The copy overwrites the whole map, so it also does the work of a clear: last frame's moving
    // casters vanish and the static ones are in place.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
    glBlitFramebuffer(0, 0, shadowSize_, shadowSize_, 0, 0, shadowSize_, shadowSize_, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    // Moving batches have no box, so they are all drawn and the GPU clips what falls outside.
    for (const Batch& b : dynamicBatches_)
        if (b.look.castShadows) drawBatch(dynamicBuffer_, b, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Switches to the scene program and sets everything that is the same for all batches of a view;
// bindLook adds the rest for each look. The eye is passed apart from the matrix, which lets
// takePicture light its picture from another height than it draws from.
void SceneRenderer::useScene(const FrameScene& scene, const Mat4& viewProjection, Vec3 eye, bool shadows,
                             bool fog) {
    scene_.use();
    glUniformMatrix4fv(scene_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    glUniformMatrix4fv(scene_.uniform("uLightViewProjection"), 1, GL_FALSE, lightViewProjection_.data());
    glUniform3f(scene_.uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform1i(scene_.uniform("uTexture"), 0);
    glUniform1i(scene_.uniform("uShadowMap"), 1);
    // The shadow map stays on unit 1 while the looks change the texture on unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(scene_.uniform("uShadowMode"), shadows ? static_cast<int>(shadowMode_) : 0);
    if (const DirectionalLight* light = scene.light) {
        // The light's forward axis is the way its rays travel, so it is turned round to point from
        // a surface to the light.
        Vec3 toLight = -light->transform().forward();
        glUniform3f(scene_.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
        setColor(scene_.uniform("uLightColor"), light->color, light->intensity);
        setColor(scene_.uniform("uAmbient"), light->ambient);
        glUniform1f(scene_.uniform("uViewFill"), std::max(light->viewFill, 0.0f));
        setColor(scene_.uniform("uFogColor"), light->fogColor);
        glUniform1f(scene_.uniform("uFogDensity"), fog ? std::max(light->fogDensity, 0.0f) : 0.0f);
    } else {
        // No light in the scene: evenly lit, no fog.
        glUniform3f(scene_.uniform("uToLight"), 0, 1, 0);
        glUniform3f(scene_.uniform("uLightColor"), 0, 0, 0);
        glUniform3f(scene_.uniform("uAmbient"), 1, 1, 1);
        glUniform1f(scene_.uniform("uViewFill"), 0);
        glUniform1f(scene_.uniform("uFogDensity"), 0);
    }
}

// The two switches split the work between a camera and its picture: takePicture draws the static
// objects alone, a camera with a picture draws the moving ones alone, and other cameras draw both.
void SceneRenderer::drawOpaque(const Camera& camera, const Frustum& frustum, bool statics, bool moving,
                               RenderStats& stats) {
    // The sky, the picture and the post pass may each have left other settings, so the full state
    // is set again.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (statics)
        for (const Batch& b : staticBatches_)
            if (camera.drawsLayer(b.look.layer) && frustum.intersects(b.boundsMin, b.boundsMax)) {
                bindLook(scene_, b.look);
                drawBatch(staticBuffer_, b, stats);
            }
    if (!moving) return;
    // Instances of one moving batch may be spread over the whole world, so it is tested by layer
    // only.
    for (const Batch& b : dynamicBatches_) {
        if (!camera.drawsLayer(b.look.layer)) continue;
        bindLook(scene_, b.look);
        drawBatch(dynamicBuffer_, b, stats);
    }
}

void SceneRenderer::drawTransparent(const Camera& camera, const Frustum& frustum, Vec3 eye, bool statics,
                                    bool moving, RenderStats& stats) {
    // Far to near, over what is already there; neighbours in that order that look the same share a call.
    std::vector<const Transparent*> order;
    for (const Transparent& tr : transparent_)
        if ((tr.isStatic ? statics : moving) && camera.drawsLayer(tr.look.layer) &&
            frustum.intersects(tr.boundsMin, tr.boundsMax))
            order.push_back(&tr);
    if (order.empty()) return;
    // Squared distances give the same order without a root. The stable sort keeps objects at equal
    // distance in list order, so they do not swap from frame to frame.
    std::stable_sort(order.begin(), order.end(), [&](const Transparent* a, const Transparent* b) {
        return (a->centre - eye).sqrLength() > (b->centre - eye).sqrLength();
    });
    // Uploaded in sorted order, so that a run of neighbours is also a run in the buffer and can be
    // drawn with one call.
    std::vector<InstanceData> instances;
    for (const Transparent* tr : order) instances.push_back(tr->instance);
    upload(transparentBuffer_, instances.data(), instances.size() * sizeof(InstanceData), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha is blended by its own rule so that the target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour's rule would leave 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid things hide these, but not written, so that one transparent
    // object does not cut away another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (size_t i = 0; i < order.size();) {
        size_t end = i + 1;
        // Only neighbours are joined, since the order must hold: looks A A B A take three calls,
        // not two.
        while (end < order.size() && order[end]->mesh == order[i]->mesh && order[end]->look == order[i]->look)
            ++end;
        Batch b;
        b.mesh = order[i]->mesh;
        b.look = order[i]->look;
        b.first = i;
        b.count = end - i;
        bindLook(scene_, b.look);
        drawBatch(transparentBuffer_, b, stats);
        i = end;
    }
    // A depth clear obeys this mask, so leaving it off would stop the next camera's clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws one camera into the framebuffer and viewport that are already bound. The order matters:
// clear, sky, picture, solid objects, then transparent ones over them all.
void SceneRenderer::drawCamera(const FrameScene& scene, const Camera& camera, float aspect,
                               RenderStats& stats) {
    const Transform& t = camera.transform();
    Vec3 eye = t.position();
    // Keeps the near plane above zero and the far plane beyond it, whatever the camera is set to,
    // because the projection divides by the distance between them.
    float nearPlane = std::max(camera.nearClipPlane, 0.01f);
    float farPlane = std::max(camera.farClipPlane, nearPlane + 0.01f);
    Mat4 viewProjection = Mat4::perspective(camera.verticalFieldOfView(aspect), aspect, nearPlane, farPlane) *
                          Mat4::view(eye, t.rotation());
    Frustum frustum = Frustum::of(viewProjection);

    // Such a camera draws over the colours already there, and the fresh depth keeps its objects
    // from being hidden by the earlier camera's.
    if (camera.clearDepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        Color background = camera.backgroundColor;
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (const Sky* sky = skyOf(camera)) sky_.draw(*sky, camera, aspect, scene.light);
    }
    // Comes after the sky so that the scene's program is the one in use for the draws below.
    useScene(scene, viewProjection, eye, true, camera.fog);
    if (camera.staticPicture) drawPicture(stats);
    drawOpaque(camera, frustum, !camera.staticPicture, true, stats);
    drawTransparent(camera, frustum, eye, !camera.staticPicture, true, stats);
}

// Photographs the static objects from above into a texture and makes a flat quad to show it on, so
// that a map need not draw them each frame. The key holds what the picture depends on, and an
// equal key keeps the old one. Where the camera stands is not in it, since the picture covers all
// static objects on the camera's layers.
void SceneRenderer::takePicture(const FrameScene& scene, const Camera& camera, RenderStats& stats) {
    PictureKey key{staticRebuilds_,       camera.cullingMask, camera.backgroundColor, {}, {}, {}, 0,
                   scene.light != nullptr};
    if (const DirectionalLight* light = scene.light)
        key.lightColor = light->color, key.lightColor.a = light->intensity, key.ambient = light->ambient,
        key.toLight = -light->transform().forward(), key.viewFill = light->viewFill;
    // The quad is tested too, since it is missing until the first picture has been taken.
    if (key == pictureKey_ && pictureQuad_) return;
    pictureKey_ = key;
    // Everything the camera draws that stands still, seen from straight above.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    auto grow = [&](Vec3 a, Vec3 b) {
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    };
    for (const Batch& b : staticBatches_)
        if (camera.drawsLayer(b.look.layer)) grow(b.boundsMin, b.boundsMax);
    for (const Transparent& tr : transparent_)
        if (tr.isStatic && camera.drawsLayer(tr.look.layer)) grow(tr.boundsMin, tr.boundsMax);
    // Nothing was found to draw, so the box is still inside out; it becomes a point at the origin,
    // and the minimum half sizes below keep the projection from dividing by zero.
    if (lo.x > hi.x) lo = hi = {};
    Vec3 centre = (lo + hi) * 0.5f;
    float halfX = std::max((hi.x - lo.x) * 0.5f, 1.0f), halfZ = std::max((hi.z - lo.z) * 0.5f, 1.0f);
    // With objects from height 0 to 50 the eye is at 60 and the far plane at 70, so they lie 10 to
    // 60 away, well within the near and far planes.
    Vec3 eye{centre.x, hi.y + 10, centre.z};
    // Looking straight down, the world's forward axis serves as up, so larger Z is nearer the
    // picture's top.
    pictureViewProjection_ = Mat4::ortho(-halfX, halfX, -halfZ, halfZ, 1, hi.y - lo.y + 20) *
                             Mat4::view(eye, Quat::lookRotation(Vec3{0, -1, 0}, Vec3::forward()));

    picture_.begin(kPictureSize, kPictureSize);
    glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The view's soft light comes from high above, as a map's camera sees the city; the fog is laid
    // over the picture when it is drawn, by its distance from the camera then.
    useScene(scene, pictureViewProjection_, eye + Vec3{0, 1000, 0}, false, false);
    Frustum all = Frustum::of(pictureViewProjection_);
    // Drawn with the same passes as a camera, but static objects only; shadows and fog are off
    // through useScene.
    drawOpaque(camera, all, true, false, stats);
    drawTransparent(camera, all, eye, true, false, stats);
    picture_.makeMipmaps();

    // The picture on the ground, its corners where they were in it (v from the top, as images are).
    auto m = std::make_shared<Mesh>();
    m->name = "static picture";
    float y = camera.staticPictureHeight;
    m->vertices = {{lo.x, y, lo.z}, {hi.x, y, lo.z}, {hi.x, y, hi.z}, {lo.x, y, hi.z}};
    for (Vec3 v : m->vertices) {
        // The corners go through the matrix that took the picture, so the two cannot drift apart:
        // a corner at {1, 1} in clip space gets the coordinates {1, 0}. The height used makes no
        // difference to x and y in a straight-down orthographic view.
        Vec3 p = pictureViewProjection_.transformPoint({v.x, eye.y - 1, v.z});
        m->uvs.push_back({p.x * 0.5f + 0.5f, 0.5f - p.y * 0.5f});
    }
    m->normals.assign(4, Vec3::up());
    m->indices = {0, 1, 2, 0, 2, 3};
    // A new mesh is made for each picture instead of changing the old one, whose GPU copy
    // GpuMeshes::collect frees once nothing holds it.
    pictureQuad_ = std::move(m);
    InstanceData plain = instanceOf(Mat4::identity(), Color::white());
    upload(pictureBuffer_, &plain, sizeof plain, GL_STATIC_DRAW);
}

// Lays the stored picture down through the scene program, unlit because its light is already in
// it. It must run after useScene and before the moving objects.
void SceneRenderer::drawPicture(RenderStats& stats) {
    Look look;
    look.mesh = pictureQuad_.get();
    look.texture = picture_.texture();
    look.unlit = true;
    look.castShadows = false;
    look.layer = -1;
    // Under everything that moves, whatever its height.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    bindLook(scene_, look);
    Batch b;
    b.mesh = pictureQuad_;
    b.look = look;
    b.count = 1;
    drawBatch(pictureBuffer_, b, stats);
}

// Renders one frame into the target. Shadows and pictures come first because they bind
// framebuffers of their own; the target is bound after them, once, for all cameras.
void SceneRenderer::draw(const FrameScene& scene, GLuint target, int width, int height, RenderStats& stats) {
    auto start = std::chrono::steady_clock::now();
    collect(scene);
    stats.prepareMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    stats.staticRebuilds = staticRebuilds_;
    // Without a light or a camera the mode stays at none, so drawShadows is not run and no map is
    // made for it.
    shadowMode_ = ShadowMode::None;
    if (scene.light && !scene.cameras.empty()) shadowMode_ = scene.light->shadows;
    if (shadowMode_ != ShadowMode::None) drawShadows(scene, stats);
    stats.stillShadowDraws = stillShadowDraws_;
    for (const Camera* camera : scene.cameras)
        if (camera->staticPicture) takePicture(scene, *camera, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    if (scene.cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A camera that clears the whole screen hides what the cameras below it drew: they are left out.
    size_t first = 0;
    // With a full camera, a second full one, a depth-only one and a corner map, first ends at 1:
    // the first camera is skipped and the other three are drawn in order.
    for (size_t i = 0; i < scene.cameras.size(); ++i)
        if (scene.cameras[i]->fullScreen() && !scene.cameras[i]->clearDepthOnly) first = i;
    for (size_t i = first; i < scene.cameras.size(); ++i) {
        const Camera* camera = scene.cameras[i];
        PixelRect view = pixelsOf(camera->viewport, width, height);
        // Also keeps the division for the aspect from having a zero below it.
        if (view.width == 0 || view.height == 0) continue;
        float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
        if (!camera->fullScreen()) {
            // A corner of the screen (a map): its clear and its pixels stay inside it; no post pass.
            glViewport(view.x, view.y, view.width, view.height);
            // The viewport does not limit glClear but the scissor does; without it a map's clear
            // would wipe the whole screen.
            glScissor(view.x, view.y, view.width, view.height);
            glEnable(GL_SCISSOR_TEST);
            drawCamera(scene, *camera, aspect, stats);
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, width, height);
            continue;
        }
        // A depth-only camera adds to what the target already shows, and the post pass would cover
        // that with its own full image.
        const PostProcessing* effect = camera->clearDepthOnly ? nullptr : postProcessingOf(*camera);
        if (effect) post_.begin(width, height);
        drawCamera(scene, *camera, aspect, stats);
        if (effect) {
            // Binds the target again and resets its viewport, so the next camera goes on from the
            // usual state.
            post_.finish(target, *effect, width, height);
            ++stats.drawCalls;
        }
    }
    // Leaves the vertex array, winding, culling and depth test at GL's defaults for whatever draws
    // next.
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace rt
