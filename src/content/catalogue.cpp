/*
 * Gathers what the game adds to the runtime: its scenes, its script classes, the tags and keys it
 * uses, and its extra scenario commands. Each function fills one registry that the caller owns and
 * keeps no state of its own. The work is mostly delegated, with each feature registering its own
 * classes and commands, so a new feature needs its call added here before the runtime knows of it.
 */
#include "content/catalogue.h"

#include <string>

#include "ads/classes.h"
#include "content/ambulance_selection_scene.h"
#include "content/car_change_scene.h"
#include "content/game_over_scene.h"
#include "content/gameplay_scene.h"
#include "content/level_commands.h"
#include "content/level_selection_scene.h"
#include "content/main_menu_scene.h"
#include "content/mode_selection_scene.h"
#include "content/pause_scene.h"
#include "content/simple_menu_scene.h"
#include "content/startup_scene.h"
#include "content/test_drive_scene.h"
#include "content/truck_selection_scene.h"
#include "crosspromo/classes.h"
#include "crosspromo/promo_commands.h"
#include "level/classes.h"
#include "level/tags.h"
#include "menus/classes.h"
#include "platform/ads/ad_commands.h"
#include "platform/drive/drive_classes.h"
#include "platform/names.h"
#include "platform/scenario/data_folder_conditions.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "progress/classes.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "settings/classes.h"
#include "startup/classes.h"
#include "tutorial/classes.h"

namespace content {

// The builders are handed over as functions, not called here. Order matters for the first entry: a
// recorded run with no scene named on the command line takes the scene at index 0 as its start, so
// the startup scene stays on top.
void addScenes(rt::Scenes& scenes) {
    scenes.add(std::string(game::scene::kStartup), buildStartupScene);
    scenes.add(std::string(game::scene::kMainMenu), buildMainMenuScene);
    scenes.add(std::string(game::scene::kAmbulanceSelection), buildAmbulanceSelectionScene);
    scenes.add(std::string(game::scene::kLevelSelection), buildLevelSelectionScene);
    scenes.add(std::string(game::scene::kGamePlay), buildGamePlayScene);
    scenes.add(std::string(game::scene::kGameOver), buildGameOverScene);
    scenes.add(kTestDriveScene, buildTestDriveScene);
    scenes.add(std::string(game::scene::kModeSelection), buildModeSelectionScene);
    scenes.add(std::string(game::scene::kCarChange), buildCarChangeScene);
    scenes.add(std::string(game::scene::kTruckSelection), buildTruckSelectionScene);
    scenes.add(std::string(game::scene::kSimpleMenu), buildSimpleMenuScene);
    scenes.add(std::string(game::scene::kPause), buildPauseScene);
    // Named by the showroom's way back; it is the main menu.
    scenes.addAlias(std::string(game::scene::kMainMenuNoSpace), game::scene::kMainMenu);
}

// All features write into the same registry. A new class belongs in its own feature's function;
// only a new feature needs a line here.
void registerClasses(rt::ClassRegistry& classes) {
    // The runtime core's own are there already: a world registers them as it is made.
    rt::registerDriveClasses(classes);
    game::registerProgressClasses(classes);
    game::registerStartupClasses(classes);
    game::registerTutorialClasses(classes);
    game::registerAdsClasses(classes);
    game::registerMenuClasses(classes);
    game::registerSettingsClasses(classes);
    game::registerLevelClasses(classes);
    game::registerCrossPromoClasses(classes);
}

// Walks the complete lists kept beside the tag and key constants, so a new tag or key must also be
// put in its kAll list to be declared.
void declareNames(rt::NameRegistry& names) {
    for (std::string_view tag : game::tag::kAll) names.declare(rt::NameKind::Tag, tag);
    for (std::string_view key : game::key::kAll) names.declare(rt::NameKind::Key, key);
}

// The set mixes the platform's own commands and conditions, for ads and the data folder, with the
// game's, for levels and cross promotion.
void addScenarioCommands(rt::scenario::CommandSet& commands) {
    // Each feature that adds commands registers them here, from its own file (docs/scenarios.md).
    rt::addAdScenarioCommands(commands);
    addLevelScenarioCommands(commands);
    rt::addDataFolderConditions(commands);
    game::addCrossPromoScenarioCommands(commands);
}

}  // namespace content
