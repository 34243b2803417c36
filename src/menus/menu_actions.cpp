#include "menus/menu_actions.h"

#include "ads/ads_loader.h"
#include "ads/notices.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "startup/loading_manager.h"

namespace game::menu {

std::string cashText(int amount) {
    return std::to_string(amount) + " xp";
}

void leaveThroughLoadingScreen(rt::Component& caller, rt::SceneObject& overlay, std::string_view scene) {
    overlay.setActive(true);
    LoadingManager* loading = LoadingManager::instance.get();
    if (!loading) {
        caller.log().error(std::string(caller.classInfo().name()) +
                           ": no loading screen in this scene to load \"" + std::string(scene) + "\"");
    } else {
        loading->LoadLevel(std::string(scene));
        if (loading->operation) return;
    }
    overlay.setActive(false);
}

AdsLoader* ads(rt::Component& caller) {
    AdsLoader* loader = AdsLoader::instance.get();
    if (!loader)
        caller.log().warning(std::string(caller.classInfo().name()) + ": no ad orchestrator; no ad shown");
    return loader;
}

bool requestFreeCash(rt::Component& caller) {
    if (!caller.world().device().online()) {
        caller.world().device().showNotice(notice::kNoInternet);
        return false;
    }
    if (AdsLoader* loader = ads(caller)) loader->FreeCash();
    return true;
}

namespace {
rt::SceneObject& settle(rt::World& world, rt::SceneObject& panel, int handle) {
    rt::SceneObject& first = panel.child(0);
    if (world.tweens().running(handle)) {
        world.tweens().cancel(handle);
        first.transform().localScale = rt::Vec3::one();
    }
    return first;
}
}  // namespace

void PanelPunch::play(rt::SceneObject& panel, rt::Vec2 amount, float seconds) {
    rt::World& world = panel.world();
    handle_ = world.tweens().punchScale(settle(world, panel, handle_), amount, seconds);
}

void PanelPunch::play(rt::SceneObject& panel, rt::Vec2 amount) {
    rt::World& world = panel.world();
    handle_ = world.tweens().punchScale(settle(world, panel, handle_), amount);
}

}  // namespace game::menu
