// A level's route through the city's road graph: along the kerb-side lanes, through the junctions on
// the traffic's own curves, past the casualty, and over into the hospital's bay.
#pragma once

#include "content/level_table.h"
#include "level/route_path.h"

namespace rt {
class RoadNetwork;
}

namespace content {

// `network` must be built by city::buildRoadNetwork.
game::RoutePath makeRoutePath(const rt::RoadNetwork& network, const LevelEntry& level);

}  // namespace content
