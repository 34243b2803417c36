// Ways through the road graph: the lane a point lies on, and the shortest drive from one lane position
// to another along lanes and the junctions' curves (a driver may change lanes along a road, never turn
// round outside a dead end), as a line of points a map can draw.
#pragma once

#include <vector>

#include "platform/math.h"

namespace rt {

class RoadNetwork;

struct LanePosition {
    int lane = -1;       // none
    float distance = 0;  // from the lane's start
    bool valid() const { return lane >= 0; }
};

// The lane whose centre line passes nearest `p` (flat) among those running within 90 degrees of
// `heading`; any direction when `heading` is zero. None on a network without lanes.
LanePosition nearestLane(const RoadNetwork& network, Vec3 p, Vec3 heading);

// The points of the shortest drive from `from` to `to`, about `step` metres apart on the lanes; empty
// when `to` cannot be reached or either end is none.
std::vector<Vec3> findRoute(const RoadNetwork& network, LanePosition from, LanePosition to, float step = 2);

}  // namespace rt
