/*
 * Ties the vehicle's two ways of crashing, into water and below the world, to one ending.
 * onEnable() aims the chase camera, start() subscribes to the vehicle's fall event, and both crash
 * handlers halt the camera at once and schedule Fail(), which sets gameOver on the HUD.
 */
#include "level/vehicle_camera_config.h"

#include "level/hud_camera_script.h"
#include "level/tags.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/vehicle_controller.h"

namespace game {

void VehicleCameraConfig::describe(rt::Describer<VehicleCameraConfig>& d) {
    d.base<rt::Component>()
        .field("camFollow", &VehicleCameraConfig::camFollow)
        .field("distance", &VehicleCameraConfig::distance)
        .field("height", &VehicleCameraConfig::height)
        .method("Fail", &VehicleCameraConfig::Fail)
        .method("FellBelowWorld", &VehicleCameraConfig::FellBelowWorld);
}

void VehicleCameraConfig::onEnable() {
    rt::SceneObject* cam = camFollow.get();
    if (!cam) return;
    if (auto* chase = cam->getComponent<rt::ChaseCamera>()) {
        chase->target = rt::Ref<rt::SceneObject>(object());
        chase->setBehindView(distance, height);
    }
}

void VehicleCameraConfig::start() {
    // Without a VehicleController only the fall goes unnoticed; the water trigger does not depend
    // on it.
    if (auto* vehicle = getComponent<rt::VehicleController>())
        vehicle->fellBelowWorld.add(*this, &VehicleCameraConfig::FellBelowWorld);
}

void VehicleCameraConfig::stopFollowing() {
    if (auto* chase = camFollow->getComponent<rt::ChaseCamera>()) chase->setEnabled(false);
}

void VehicleCameraConfig::onTriggerEnter(rt::Collider& other) {
    if (!other.object().compareTag(tag::kWater)) return;
    stopFollowing();
    invoke(&VehicleCameraConfig::Fail, kFailDelay);
}

void VehicleCameraConfig::FellBelowWorld() {
    stopFollowing();
    invoke(&VehicleCameraConfig::Fail, kFailDelay);
}

void VehicleCameraConfig::Fail() {
    // The proving ground drives without a level: there is nothing to end there.
    if (HudCameraScript* hud = HudCameraScript::instance.get())
        hud->gameOver = true;
    else
        log().warning("VehicleCameraConfig: no level HUD here; the crash ends nothing");
    // Water and a fall can each schedule a Fail(): with water at 0 s and a fall at 1 s, the run at
    // 2 s drops the one due at 3 s.
    cancelInvoke(&VehicleCameraConfig::Fail);
}

}  // namespace game
