/*
 * Polls the pointer and the back key each frame and turns a release over a 3D button into a scene
 * change. Both modes go to the same scene and differ here just in the level number, which is
 * stored before the load is asked for.
 */
#include "menus/mode_selection_script.h"

#include "menus/pointer_ray.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace game {

namespace {
constexpr int kCareerLevel = 1;
constexpr int kFreeModeLevel = 0;
}  // namespace

void ModeSelectionScript::describe(rt::Describer<ModeSelectionScript>& d) {
    d.base<rt::Component>()
        .field("carrerButton", &ModeSelectionScript::carrerButton)
        .field("freemodeButton", &ModeSelectionScript::freemodeButton)
        .field("backButton", &ModeSelectionScript::backButton)
        .field("hit", &ModeSelectionScript::hit);
}

void ModeSelectionScript::update() {
    // The ray is cast first, on every frame, so hit is refreshed even while nothing is released; a
    // release that meets no collider does nothing.
    if (menu::castPointerRay(world(), hit) && world().input().pointerUp()) {
        const rt::SceneObject* on = hit.object.get();
        if (on == carrerButton.get()) {
            world().prefs().setInt(key::kLevel, kCareerLevel);
            world().scenes().load(scene::kTruckSelection);
        }
        if (on == freemodeButton.get()) {
            // The level selection that follows writes its own level over this one.
            world().prefs().setInt(key::kLevel, kFreeModeLevel);
            world().scenes().load(scene::kTruckSelection);
        }
        if (on == backButton.get()) world().scenes().load(scene::kMainMenu);
    }
    if (world().input().backHeld()) world().scenes().load(scene::kMainMenu);
}

}  // namespace game
