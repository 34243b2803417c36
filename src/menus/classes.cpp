/*
 * Registers the component classes of the menus with a class registry, in one chained call under
 * the folder name "menus".
 */
#include "menus/classes.h"

#include "menus/btn_script.h"
#include "menus/cam_lerp.h"
#include "menus/car_change.h"
#include "menus/level_selection.h"
#include "menus/main_manager.h"
#include "menus/main_menu_manager.h"
#include "menus/main_menu_scripts.h"
#include "menus/mode_selection_script.h"
#include "menus/pause_menu.h"
#include "menus/purchase_celebration.h"
#include "menus/scroll_rect_snap.h"
#include "menus/truck_selection_script.h"
#include "menus/turntable.h"
#include "menus/vehicle_selection.h"
#include "platform/describe.h"

namespace game {

// Each add() names a class defined in one of the headers included above. A class left out of this
// chain is not registered here, so a new menu component needs both an include and an add() line.
void registerMenuClasses(rt::ClassRegistry& classes) {
    classes.folder("menus")
        .add<MainManager>()
        .add<VehicleSelection>()
        .add<Turntable>()
        .add<LevelSelection>()
        .add<PurchaseCelebration>()
        .add<CarChange>()
        .add<TruckSelectionScript>()
        .add<ModeSelectionScript>()
        .add<BtnScript>()
        .add<CamLerp>()
        .add<ScrollRectSnap>()
        .add<MainMenuManager>()
        .add<MainMenuScripts>()
        .add<PauseMenu>();
}

}  // namespace game
