/*
 * Helpers that the menu screens call with themselves as the caller, so that the world, the log and
 * the class name come from the screen concerned. Only PanelPunch keeps state here: the handle of
 * its last tween, through which a new punch finds and ends the one before.
 */
#include "menus/menu_actions.h"

#include "ads/ads_loader.h"
#include "ads/notices.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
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
        // A set operation counts as a load under way, so the overlay stays up; otherwise control
        // falls through and the overlay is taken down, as it is with no loading screen.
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
    // With no orchestrator the answer is still true, so the caller's panel closes all the same.
    if (AdsLoader* loader = ads(caller)) loader->FreeCash();
    return true;
}

void setArrows(rt::Button& left, rt::Button& right, int number, int min, int max) {
    if (number != min && number != max) {
        left.interactable = true;
        right.interactable = true;
    }
    if (number == min) {
        left.interactable = false;
        right.interactable = true;
    }
    if (number == max) {
        right.interactable = false;
        left.interactable = true;
    }
}

namespace {
// The handle must belong to a punch on this same target, so each panel needs a PanelPunch of its
// own. With no punch running, the scale is left as it is.
rt::SceneObject& settle(rt::World& world, rt::SceneObject& target, int handle) {
    if (world.tweens().running(handle)) {
        world.tweens().cancel(handle);
        target.transform().localScale = rt::Vec3::one();
    }
    return target;
}
}  // namespace

void PanelPunch::play(rt::SceneObject& panel, rt::Vec2 amount, float seconds) {
    rt::World& world = panel.world();
    // settle() runs while the arguments are evaluated, so the old punch is gone before the new one
    // starts.
    handle_ = world.tweens().punchScale(settle(world, panel.child(0), handle_), amount, seconds);
}

void PanelPunch::play(rt::SceneObject& panel, rt::Vec2 amount) {
    rt::World& world = panel.world();
    handle_ = world.tweens().punchScale(settle(world, panel.child(0), handle_), amount);
}

void PanelPunch::playOnItself(rt::SceneObject& panel, rt::Vec2 amount) {
    rt::World& world = panel.world();
    handle_ = world.tweens().punchScale(settle(world, panel, handle_), amount);
}

}  // namespace game::menu
