/*
 * Sorts the world's live components into the lists a frame is drawn from. gather() rebuilds them
 * from scratch on each call, in one pass over the objects followed by two sorts, while
 * postProcessingOf() looks up a camera's effects separately. The lists hold plain pointers into
 * the world, so they must not be used once those components are gone.
 */
#include "platform/window/frame_scene.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

void FrameScene::gather(const World& world) {
    cameras.clear();
    light = nullptr;
    meshes.clear();
    sprites.clear();
    screenTextures.clear();
    canvases.clear();
    // One virtual call per component instead of a cast per wanted type: cities have thousands of objects.
    const ClassInfo* kCamera = &classInfoOf<Camera>();
    const ClassInfo* kLight = &classInfoOf<DirectionalLight>();
    const ClassInfo* kRenderer = &classInfoOf<MeshRenderer>();
    const ClassInfo* kFilter = &classInfoOf<MeshFilter>();
    const ClassInfo* kSprite = &classInfoOf<SpriteRenderer>();
    const ClassInfo* kScreenTexture = &classInfoOf<ScreenTexture>();
    const ClassInfo* kCanvas = &classInfoOf<Canvas>();
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const MeshRenderer* renderer = nullptr;
        const MeshFilter* filter = nullptr;
        for (const auto& c : o->components()) {
            if (c->destroyed()) continue;
            // Matching compares ClassInfo addresses, so a component is recognised by its exact
            // class, which is what makes the static_casts below valid.
            const ClassInfo* info = &c->classInfo();
            if (info == kFilter) {
                // Handled before the enabled check, so a disabled filter still supplies its mesh.
                // The first filter on an object wins.
                if (!filter) filter = static_cast<const MeshFilter*>(c.get());
                continue;
            }
            if (!c->enabled()) continue;
            if (info == kRenderer) {
                if (!renderer) renderer = static_cast<const MeshRenderer*>(c.get());
            } else if (info == kCamera) {
                cameras.push_back(static_cast<Camera*>(c.get()));
            } else if (info == kLight) {
                if (!light) light = static_cast<DirectionalLight*>(c.get());
            } else if (info == kSprite) {
                sprites.push_back(static_cast<const SpriteRenderer*>(c.get()));
            } else if (info == kScreenTexture) {
                screenTextures.push_back(static_cast<const ScreenTexture*>(c.get()));
            } else if (info == kCanvas) {
                canvases.push_back(static_cast<Canvas*>(c.get()));
            }
        }
        // Paired after the component loop because renderer and filter may come in either order.
        if (renderer && filter && filter->mesh) meshes.push_back({renderer, filter});
    }
    // Stable, so cameras of equal depth keep the order in which the walk met them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

const PostProcessing* postProcessingOf(const Camera& camera) {
    const PostProcessing* p = camera.object().getComponent<PostProcessing>();
    return p && p->enabled() ? p : nullptr;
}

}  // namespace rt
