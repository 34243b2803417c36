#include "platform/drive/road_route.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "platform/drive/road_network.h"

namespace rt {

namespace {

void along(std::vector<Vec3>& out, const Lane& lane, float from, float to, float step) {
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / step)));
    for (int i = 0; i <= steps; ++i) {
        Vec3 p = lane.start + lane.direction * (from + (to - from) * static_cast<float>(i) / steps);
        if (out.empty() || distance(out.back(), p) > 0.05f) out.push_back(p);
    }
}

}  // namespace

LanePosition nearestLane(const RoadNetwork& network, Vec3 p, Vec3 heading) {
    Vec3 facing{heading.x, 0, heading.z};
    bool anyWay = facing.sqrLength() < 1e-6f;
    LanePosition best;
    float bestSqr = std::numeric_limits<float>::max();
    for (int l = 0; l < network.laneCount(); ++l) {
        const Lane& lane = network.lanes()[l];
        if (!anyWay && dot(lane.direction, facing) < 0) continue;
        Vec3 ap{p.x - lane.start.x, 0, p.z - lane.start.z};
        float t = std::clamp(dot(ap, lane.direction), 0.0f, lane.length);
        Vec3 off = ap - lane.direction * t;
        if (off.sqrLength() < bestSqr) bestSqr = off.sqrLength(), best = {l, t};
    }
    return best;
}

std::vector<Vec3> findRoute(const RoadNetwork& network, LanePosition from, LanePosition to, float step) {
    const std::vector<Lane>& lanes = network.lanes();
    int n = network.laneCount();
    if (!from.valid() || !to.valid() || from.lane >= n || to.lane >= n) return {};
    // The lanes of a road one way make one carriageway, drawn along its kerb-side lane: a driver changes
    // lanes along it as a turn needs.
    std::vector<int> way(n);
    std::vector<std::vector<int>> members(n);
    for (int l = 0; l < n; ++l) {
        way[l] = l;
        for (int k : network.nodes()[lanes[l].from].outgoing)
            if (lanes[k].road == lanes[l].road && lanes[k].index == 0) way[l] = k;
        members[way[l]].push_back(l);
    }
    int first = way[from.lane], last = way[to.lane];
    std::vector<Vec3> out;
    if (first == last && from.distance <= to.distance) {
        along(out, lanes[first], from.distance, to.distance, step);
        return out;
    }
    // Each carriageway is entered at its start; the driver's own is left from where they are, and the
    // drive may come back to it round the block.
    constexpr float kNever = std::numeric_limits<float>::max();
    std::vector<float> cost(n, kNever);
    std::vector<int> via(n, -1);  // the connector that led in
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto leave = [&](int w, float c) {
        for (int l : members[w]) {
            for (int k : lanes[l].connectors) {
                const Connector& conn = network.connectors()[k];
                int next = way[conn.to];
                float total = c + conn.length;
                if (total >= cost[next]) continue;
                cost[next] = total, via[next] = k;
                open.push({total, next});
            }
        }
    };
    leave(first, lanes[first].length - from.distance);
    while (!open.empty()) {
        auto [c, w] = open.top();
        open.pop();
        if (c > cost[w]) continue;
        if (w == last) break;
        leave(w, c + lanes[w].length);
    }
    if (cost[last] == kNever) return {};
    // The start's exits always win over its own carriageway entered again round the block, so the
    // first connector out of it met going back is the one the drive leaves by.
    std::vector<int> chain;  // connectors, from the end back
    int w = last;
    do {
        chain.push_back(via[w]);
        w = way[network.connectors()[via[w]].from];
    } while (w != first);
    std::reverse(chain.begin(), chain.end());
    along(out, lanes[first], from.distance, lanes[first].length, step);
    for (size_t i = 0; i < chain.size(); ++i) {
        const Connector& conn = network.connectors()[chain[i]];
        for (const Vec3& q : conn.points)
            if (distance(out.back(), q) > 0.05f) out.push_back(q);
        const Lane& next = lanes[way[conn.to]];
        along(out, next, 0, i + 1 == chain.size() ? to.distance : next.length, step);
    }
    return out;
}

}  // namespace rt
