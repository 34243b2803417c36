/*
 * Puts the level folder's components on the class registry under the folder name "level". The
 * function has no state of its own: the registry passed in receives the classes. The level headers
 * are included here so that their class names can be given to the registry as template arguments.
 */
#include "level/classes.h"

#include "level/arrow.h"
#include "level/arrow_collider.h"
#include "level/arrow_script.h"
#include "level/autopilot.h"
#include "level/close_door.h"
#include "level/destroy_timer_controller.h"
#include "level/game_manager.h"
#include "level/game_over.h"
#include "level/hud_btn_script.h"
#include "level/hud_camera_script.h"
#include "level/hud_pause_panel.h"
#include "level/light_script.h"
#include "level/mini_map.h"
#include "level/move.h"
#include "level/object_rotation1.h"
#include "level/ray_cast_controller.h"
#include "level/rotate.h"
#include "level/rotate_me.h"
#include "level/route_path.h"
#include "level/smooth_follow_arrow.h"
#include "level/smooth_follow_arrow1.h"
#include "level/smooth_follow_csharp.h"
#include "level/taffic.h"
#include "level/target_camer_config.h"
#include "level/trailer.h"
#include "level/vehicle_camera_config.h"
#include "level/vehicle_damage.h"
#include "level/way_points_csharp.h"
#include "platform/describe.h"

namespace game {

// One chained expression: each add works on what the call before it returned, starting from
// folder("level"). A further class goes in before the closing semicolon, with its header included
// above. The argument is the C++ class name exactly as declared, which is why rotate_me and move
// stand in lower case.
void registerLevelClasses(rt::ClassRegistry& classes) {
    classes.folder("level")
        .add<HudCameraScript>()
        .add<HudPausePanel>()
        .add<ArrowScript>()
        .add<ArrowCollider>()
        .add<Arrow>()
        .add<SmoothFollowArrow>()
        .add<SmoothFollowArrow1>()
        .add<SmoothFollowCSharp>()
        .add<TargetCamerConfig>()
        .add<Taffic>()
        .add<WayPointsCSharp>()
        .add<VehicleDamage>()
        .add<LightScript>()
        .add<Trailer>()
        .add<DestroyTimerController>()
        .add<Rotate>()
        .add<rotate_me>()
        .add<move>()
        .add<ObjectRotation1>()
        .add<VehicleCameraConfig>()
        .add<GameOver>()
        .add<HudBtnScript>()
        .add<GameManager>()
        .add<RayCastController>()
        .add<CloseDoor>()
        .add<MissionRoute>()
        .add<MiniMap>()
        .add<Autopilot>();
}

}  // namespace game
