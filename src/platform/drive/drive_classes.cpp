/*
 * Registers the driving kit's components with a ClassRegistry, all under the folder
 * platform/drive.
 */
#include "platform/drive/drive_classes.h"

#include "platform/describe.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/driving_controls.h"
#include "platform/drive/road_network.h"
#include "platform/drive/speedometer.h"
#include "platform/drive/steering_settings.h"
#include "platform/drive/traffic_car.h"
#include "platform/drive/traffic_light.h"
#include "platform/drive/traffic_system.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/drive/vehicle_sounds.h"

namespace rt {

void registerDriveClasses(ClassRegistry& classes) {
    // The folder is named first and each add is called on the result of the call before it, so a
    // further component joins the chain ahead of the final semicolon.
    classes.folder("platform/drive")
        .add<VehicleController>()
        .add<VehicleSounds>()
        .add<DrivingControls>()
        .add<SteeringSettings>()
        .add<ChaseCamera>()
        .add<Speedometer>()
        .add<RoadNetwork>()
        .add<TrafficLight>()
        .add<TrafficSystem>()
        .add<TrafficCar>();
}

}  // namespace rt
