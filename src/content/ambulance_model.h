// An ambulance on show in a menu: the vehicle's model in its own colour on four wheels, standing on
// its parent's origin.
#pragma once

#include <string>

namespace rt {
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace content {

struct VehicleEntry;

rt::SceneObject& ambulanceModel(rt::SceneBuilder& b, rt::SceneObject& parent, const VehicleEntry& vehicle,
                                const std::string& name);

}  // namespace content
