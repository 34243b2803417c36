/*
 * Turns a level's list of junctions into one polyline for the ambulance to follow, with the
 * running distance at each point. Each pair of neighbouring junctions is first resolved to a lane;
 * then the lanes are walked in order, joined by the junctions' curves, and the last one bends into
 * the hospital's bay. Everything goes through one builder, so points must be added in driving
 * order.
 */
#include "content/level_route.h"

#include <algorithm>
#include <cmath>

#include "platform/check.h"
#include "platform/drive/road_network.h"

namespace content {

namespace {

constexpr float kStep = 2;       // metres between points on a straight
constexpr float kBayRunIn = 16;  // metres of lane over which a driver pulls into the bay
constexpr float kSamePoint = 0.05f;

class Builder {
public:
    // Keeps points and distances the same length. A point within 5 cm of the last is dropped, so a
    // curve's end and the next lane's start don't make a near-zero segment.
    void add(rt::Vec3 p) {
        if (!path.points.empty() && rt::distance(path.points.back(), p) < kSamePoint) return;
        float d = path.points.empty() ? 0 : path.distances.back() + rt::distance(path.points.back(), p);
        path.points.push_back(p);
        path.distances.push_back(d);
    }
    // The lane's centre line from `from` to `to` metres past its start.
    void straight(const rt::Lane& lane, float from, float to) {
        // Rounding up keeps the spacing at or under kStep: 7 m gives 4 steps of 1.75 m. At least
        // one step avoids dividing by zero.
        int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kStep)));
        for (int i = 0; i <= steps; ++i)
            add(lane.start + lane.direction * (from + (to - from) * static_cast<float>(i) / steps));
    }
    float here() const { return path.distances.empty() ? 0 : path.distances.back(); }
    game::RoutePath path;
};

// Direction matters: a lane from b to a does not match.
int laneBetween(const rt::RoadNetwork& net, city::Junction a, city::Junction b) {
    int from = city::nodeIndex(a), to = city::nodeIndex(b);
    for (int l = 0; l < net.laneCount(); ++l)
        if (net.lanes()[l].from == from && net.lanes()[l].to == to && net.lanes()[l].index == 0) return l;
    rt::fail("the route runs from " + city::junctionName(a) + " to " + city::junctionName(b) +
             ", a road the network does not have");
}

const rt::Connector& connectorBetween(const rt::RoadNetwork& net, int fromLane, int toLane) {
    for (int c : net.lanes()[fromLane].connectors)
        if (net.connectors()[c].to == toLane) return net.connectors()[c];
    rt::fail("the route turns where the traffic's junction has no curve");
}

}  // namespace

game::RoutePath makeRoutePath(const rt::RoadNetwork& net, const LevelEntry& level) {
    RT_CHECK(level.route.size() >= 2, "a route needs two junctions");
    Builder b;
    std::vector<int> lanes;
    for (size_t i = 0; i + 1 < level.route.size(); ++i)
        lanes.push_back(laneBetween(net, level.route[i], level.route[i + 1]));
    const city::Hospital& hospital = city::hospitals()[level.hospital];

    float accident = 0;
    for (size_t i = 0; i < lanes.size(); ++i) {
        const rt::Lane& lane = net.lanes()[lanes[i]];
        float radius = net.nodes()[lane.from].radius;
        if (i > 0)
            for (const rt::Vec3& p : connectorBetween(net, lanes[i - 1], lanes[i]).points) b.add(p);
        // Route metres count from the junction's centre but a lane starts at its edge, hence the
        // radius is taken off.
        float from = i == 0 ? std::clamp(level.spawnMetres - radius, 0.0f, lane.length) : 0;
        // Negative on the first lane: with radius 10, spawn 30 and accident 90, it is -20, putting
        // the accident at -20 + 80 = 60 m.
        float laneStart = b.here() - from;  // where this lane's start lies along the path
        if (static_cast<int>(i) == level.accidentRoad) accident = laneStart + (level.accidentMetres - radius);
        if (i + 1 < lanes.size()) {
            b.straight(lane, from, lane.length);
            continue;
        }
        // The hospital's street: along the lane, then over into the lay-by, ending at the bay's middle.
        rt::Vec3 right{lane.direction.z, 0, -lane.direction.x};
        float bayAt = rt::dot(hospital.bay - lane.start, lane.direction);
        float side = rt::dot(hospital.bay - lane.start, right);
        // A bay closer than the run-in shortens the curve.
        float runIn = std::max(bayAt - kBayRunIn, from);
        b.straight(lane, from, runIn);
        constexpr int kCurve = 8;
        for (int k = 1; k <= kCurve; ++k) {
            float t = static_cast<float>(k) / kCurve;
            // Smoothstep: the sideways shift starts and ends parallel to the lane.
            float ease = t * t * (3 - 2 * t);
            b.add(lane.start + lane.direction * (runIn + (bayAt - runIn) * t) + right * (side * ease));
        }
    }
    b.path.accident = accident;
    return b.path;
}

}  // namespace content
