/*
 * Turns nodes and two-way roads into straight lanes and the curved connectors that join them at
 * nodes. addNode and addRoad only record and clear built_; build then derives everything anew, in
 * an order that matters: node radii, lanes cut short by those radii, connectors between lane ends.
 * Lanes, nodes and connectors refer to each other by index, and a rebuild after adding a road can
 * renumber connectors.
 */
#include "platform/drive/road_network.h"

#include <cmath>

#include "platform/drive/traffic_light.h"

namespace rt {

namespace {

constexpr int kCurveSegments = 12;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

Vec3 bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Expects unit vectors. The limit of 0.7 is about 45 degrees, so gentler bends count as straight
// on and those beyond about 135 as U-turns. Heading along z and leaving along x gives a y of 1:
// right.
Turn classify(Vec3 in, Vec3 out) {
    float d = dot(in, out);
    if (d > 0.7f) return Turn::Straight;
    if (d < -0.7f) return Turn::UTurn;
    // x is right and z ahead: a positive y of in × out turns towards the right.
    return cross(in, out).y > 0 ? Turn::Right : Turn::Left;
}

}  // namespace

// lengths runs beside points and holds the distance from the start to each one. With lengths 0, 2,
// 5, a distance of 3 lies a third of the way from the second point to the third. Distances outside
// the curve give its ends.
Vec3 Connector::pointAt(float distance) const {
    if (points.empty()) return {};
    if (distance <= 0) return points.front();
    for (size_t i = 1; i < points.size(); ++i)
        if (distance <= lengths[i]) {
            float span = lengths[i] - lengths[i - 1];
            return lerp(points[i - 1], points[i], span > 0 ? (distance - lengths[i - 1]) / span : 0);
        }
    return points.back();
}

// The direction is constant within a segment and changes at its points; a distance past the end
// gives the last segment's.
Vec3 Connector::directionAt(float distance) const {
    if (points.size() < 2) return Vec3::forward();
    for (size_t i = 1; i < points.size(); ++i)
        if (distance <= lengths[i] || i + 1 == points.size()) return (points[i] - points[i - 1]).normalized();
    return (points.back() - points[points.size() - 2]).normalized();
}

void RoadNetwork::describe(Describer<RoadNetwork>& d) {
    d.base<Component>()
        .field("laneWidth", &RoadNetwork::laneWidth)
        .field("stopLineSetback", &RoadNetwork::stopLineSetback)
        .property("laneCount", &RoadNetwork::laneCount)
        .property("totalLaneLength", &RoadNetwork::totalLaneLength);
}

int RoadNetwork::addNode(Vec3 position) {
    nodes_.push_back({position});
    built_ = false;
    return static_cast<int>(nodes_.size()) - 1;
}

// lanes counts one direction only, since build lays that many each way; less than 1 becomes 1.
int RoadNetwork::addRoad(int a, int b, int lanes, float speedLimit) {
    int n = static_cast<int>(nodes_.size());
    RT_CHECK(a >= 0 && a < n && b >= 0 && b < n && a != b, "a road needs two different nodes of the network");
    roads_.push_back({a, b, std::max(lanes, 1), speedLimit});
    built_ = false;
    return static_cast<int>(roads_.size()) - 1;
}

float RoadNetwork::totalLaneLength() const {
    float total = 0;
    for (const Lane& l : lanes_) total += l.length;
    return total;
}

// Needs a lane index from build. The distance is not clamped, so the line runs on past both ends,
// unlike Connector::pointAt.
Vec3 RoadNetwork::lanePoint(int lane, float distance) const {
    const Lane& l = lanes_[lane];
    return l.start + l.direction * distance;
}

void RoadNetwork::build() {
    lanes_.clear();
    connectors_.clear();
    for (RoadNode& n : nodes_) n.incoming.clear(), n.outgoing.clear(), n.radius = 0;
    std::vector<int> degree(nodes_.size(), 0);
    std::vector<float> widest(nodes_.size(), 0);
    for (const Road& r : roads_) {
        for (int end : {r.a, r.b}) {
            ++degree[end];
            widest[end] = std::max(widest[end], r.lanes * laneWidth);
        }
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Three or more road ends make a junction, where lanes stop short by the setback too. With
        // two lanes each way, 3 wide, and a setback of 2, the radius is 8 at a junction, 3 at a
        // bend and 6 at a dead end.
        if (degree[i] >= 3)
            nodes_[i].radius = widest[i] + stopLineSetback;
        else if (degree[i] == 2)
            nodes_[i].radius = widest[i] * 0.5f;
        else
            nodes_[i].radius = widest[i];  // room to turn round
    }
    for (size_t r = 0; r < roads_.size(); ++r) {
        const Road& road = roads_[r];
        for (int way = 0; way < 2; ++way) {
            int from = way ? road.b : road.a, to = way ? road.a : road.b;
            Vec3 d = flat(nodes_[to].position - nodes_[from].position).normalized();
            // For d along z this is x. Each way uses its own right side, so traffic keeps to the
            // right.
            Vec3 right{d.z, 0, -d.x};
            for (int i = 0; i < road.lanes; ++i) {
                Lane lane;
                lane.from = from;
                lane.to = to;
                lane.road = static_cast<int>(r);
                lane.index = i;
                // Index 0 is the outermost lane: with two lanes 3 wide the offsets are 4.5 and 1.5
                // from the middle of the road.
                float offset = (road.lanes - i - 0.5f) * laneWidth;
                lane.start = nodes_[from].position + d * nodes_[from].radius + right * offset;
                lane.end = nodes_[to].position - d * nodes_[to].radius + right * offset;
                lane.direction = d;
                lane.rotation = Quat::lookRotation(d);
                lane.length = std::max(distance(lane.start, lane.end), 0.1f);
                lane.speedLimit = road.speedLimit;
                int id = static_cast<int>(lanes_.size());
                nodes_[from].outgoing.push_back(id);
                nodes_[to].incoming.push_back(id);
                lanes_.push_back(lane);
            }
        }
    }
    for (size_t n = 0; n < nodes_.size(); ++n) {
        for (int in : nodes_[n].incoming) {
            const Lane& a = lanes_[in];
            int lanesIn = roads_[a.road].lanes;
            for (int out : nodes_[n].outgoing) {
                const Lane& b = lanes_[out];
                int lanesOut = roads_[b.road].lanes;
                Turn turn = b.road == a.road ? Turn::UTurn : classify(a.direction, b.direction);
                // Turning back is left to dead ends, where the same road is the only way out.
                if (turn == Turn::UTurn && degree[n] > 1) continue;
                bool fits = false;
                switch (turn) {
                    case Turn::Straight:
                        // Lanes keep their index, and surplus ones merge into the last: from three
                        // lanes into two, 0 goes to 0, and 1 and 2 go to 1.
                        fits = b.index == std::min(a.index, lanesOut - 1);
                        break;
                    case Turn::Right:
                        // Right turns join the outermost lanes, left turns and U-turns the
                        // innermost, so paths from one road need not cross each other.
                        fits = a.index == 0 && b.index == 0;
                        break;
                    case Turn::Left:
                    case Turn::UTurn:
                        fits = a.index == lanesIn - 1 && b.index == lanesOut - 1;
                        break;
                }
                if (fits) addConnector(in, out, static_cast<int>(n));
            }
        }
    }
    built_ = true;
}

void RoadNetwork::addConnector(int fromLane, int toLane, int node) {
    Lane& a = lanes_[fromLane];
    const Lane& b = lanes_[toLane];
    Connector c;
    c.from = fromLane;
    c.to = toLane;
    c.node = node;
    c.turn = b.road == a.road ? Turn::UTurn : classify(a.direction, b.direction);
    // At a U-turn the lane ends lie side by side, so half their gap would give a tight loop. With
    // lanes 3 wide the reach is 6 and the curve swings 4.5 beyond the lane ends.
    float reach = c.turn == Turn::UTurn ? laneWidth * 2 : distance(a.end, b.start) * 0.5f;
    Vec3 p1 = a.end + a.direction * reach, p2 = b.start - b.direction * reach;
    for (int i = 0; i <= kCurveSegments; ++i) {
        Vec3 p = bezier(a.end, p1, p2, b.start, static_cast<float>(i) / kCurveSegments);
        // The length goes in before the point, while points.back() is still the previous one.
        c.lengths.push_back(c.points.empty() ? 0 : c.lengths.back() + distance(c.points.back(), p));
        c.points.push_back(p);
    }
    c.length = std::max(c.lengths.back(), 0.1f);
    // The index is taken before the push below, so it names the connector about to be added.
    a.connectors.push_back(static_cast<int>(connectors_.size()));
    connectors_.push_back(std::move(c));
}

}  // namespace rt
