// The road graph traffic drives on: nodes (junctions, bends, dead ends) joined by roads with lanes each
// way. Traffic keeps to the right. build() turns the roads into lanes that end at each junction's stop line
// and into connectors, the curves a car follows across a junction from one lane into another.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace rt {

class TrafficLight;

enum class Turn { Straight, Left, Right, UTurn };

struct RoadNode {
    Vec3 position;
    float radius = 0;                     // from the centre to the stop lines
    std::vector<int> incoming, outgoing;  // lanes
    Ref<TrafficLight> light;
};

struct Lane {
    int from = 0, to = 0;  // nodes
    int road = 0;
    int index = 0;    // 0 is the kerb-side lane
    Vec3 start, end;  // stop line at `end`
    Vec3 direction;
    Quat rotation;  // facing along the lane
    float length = 0;
    float speedLimit = 40;        // km/h
    std::vector<int> connectors;  // out of its end
};

struct Connector {
    int from = 0, to = 0;  // lanes
    int node = 0;
    Turn turn = Turn::Straight;
    std::vector<Vec3> points;    // along the curve, evenly in its parameter
    std::vector<float> lengths;  // from the start to each point
    float length = 0;
    Vec3 pointAt(float distance) const;
    Vec3 directionAt(float distance) const;
};

class RoadNetwork final : public Component {
    RT_CLASS(RoadNetwork)
public:
    static void describe(Describer<RoadNetwork>& d);

    float laneWidth = 3.5f;
    float stopLineSetback = 1.5f;  // from the edge of the crossing road to the stop line

    int addNode(Vec3 position);
    // A road between two nodes with `lanes` lanes each way.
    int addRoad(int a, int b, int lanes = 1, float speedLimit = 40);
    void build();

    const std::vector<RoadNode>& nodes() const { return nodes_; }
    std::vector<RoadNode>& nodes() { return nodes_; }
    const std::vector<Lane>& lanes() const { return lanes_; }
    const std::vector<Connector>& connectors() const { return connectors_; }
    int laneCount() const { return static_cast<int>(lanes_.size()); }
    float totalLaneLength() const;
    bool built() const { return built_; }
    Vec3 lanePoint(int lane, float distance) const;

private:
    struct Road {
        int a, b, lanes;
        float speedLimit;
    };
    void addConnector(int fromLane, int toLane, int node);
    std::vector<RoadNode> nodes_;
    std::vector<Road> roads_;
    std::vector<Lane> lanes_;
    std::vector<Connector> connectors_;
    bool built_ = false;
};

}  // namespace rt
