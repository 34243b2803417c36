/*
 * Answers the play press: the ad call is made first, and the scene load is asked for whether or
 * not there is an orchestrator to call.
 */
#include "menus/main_menu_scripts.h"

#include "ads/ads_loader.h"
#include "menus/menu_actions.h"
#include "platform/world.h"
#include "progress/scene_names.h"

namespace game {

void MainMenuScripts::describe(rt::Describer<MainMenuScripts>& d) {
    d.base<rt::Component>().method("MainMenuPlay", &MainMenuScripts::MainMenuPlay);
}

void MainMenuScripts::MainMenuPlay() {
    if (AdsLoader* loader = menu::ads(*this)) loader->First_Ads_Iteration();
    world().scenes().loadInBackground(scene::kPause);
}

}  // namespace game
