// Puts a ready-to-drive vehicle together: a body box with its collider, a 1.5 t rigid body, four wheels
// that turn and spin, and the VehicleController. Its origin is between the wheels, on the ground line or
// `originHeight` above it.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/mesh.h"

namespace rt {

class SceneBuilder;
class SceneObject;
class VehicleController;
class World;

struct VehicleLook {
    Vec3 size{2.1f, 2.3f, 5.2f};  // width, height from the ground, length
    Color body = Color::white();
    Color trim = Color::rgb(200, 30, 30);
    float mass = 1500;
    float originHeight = 0;  // the origin above the ground line (VehicleController::originHeight)
    MeshPtr model;           // drawn as the body in place of the plain box; its origin on the ground line
};

VehicleController& makeVehicle(SceneBuilder& builder, const std::string& name, const VehicleLook& look = {});
VehicleController& makeVehicle(World& world, const std::string& name, const VehicleLook& look = {});

}  // namespace rt
