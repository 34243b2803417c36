// The simulated ads on the screen, built from the runtime's own UI objects on a canvas above every
// scene's: a strip per visible banner and a card with a countdown and a close button for a
// full-screen ad. It survives scene loads like an SDK's view would.
#pragma once

#include <vector>

#include "platform/ref.h"

namespace rt {

class AdSandbox;
class SceneObject;
class World;

class AdOverlay {
public:
    static constexpr int kSortingOrder = 30000;

    explicit AdOverlay(World& world) : world_(world) {}
    // Makes the screen match what the sandbox has up.
    void sync(AdSandbox& sandbox);

private:
    void build(AdSandbox& sandbox);
    void syncFullScreen(AdSandbox& sandbox);
    void syncBanners(AdSandbox& sandbox);

    World& world_;
    Ref<SceneObject> root_;
    Ref<SceneObject> bannerLayer_;
    Ref<SceneObject> fullScreen_;
    std::vector<Ref<SceneObject>> strips_;
};

}  // namespace rt
