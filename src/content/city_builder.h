// The level scene's city: ground, streets with their markings, pavements, blocks of buildings, parks,
// the two hospitals, the river with its banks and bridges, street lights and furniture, people on the
// pavements, road works, traffic lights and the AI traffic. Built in slices of a background load.
#pragma once

#include <memory>
#include <vector>

#include "platform/math.h"

namespace rt {
class RoadNetwork;
class TrafficSystem;
}  // namespace rt

namespace content {

class WorldKit;

struct City {
    rt::RoadNetwork* network = nullptr;  // built at once: the levels' routes follow its lanes
    rt::TrafficSystem* traffic = nullptr;
};

// `keepClear`: places (the levels' spawns, casualties and bays) where no person or bin may stand; it is
// read by a later slice, so it may be filled after this call.
City buildCity(WorldKit& kit, float trafficDensity, std::shared_ptr<const std::vector<rt::Vec3>> keepClear);

}  // namespace content
