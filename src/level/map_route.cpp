/*
 * Keeps the line the map shows in step with the ambulance. Each update finds the active
 * MissionRoute, loads the line of its current leg when the leg changes, and measures how far the
 * ambulance is from that line and from its end. Beyond offRoute a new way is searched on the road
 * network and replaces way_; showFound then swaps the visible lines. The results are left in
 * public fields, which the map reads.
 */
#include "level/map_route.h"

#include <algorithm>

#include "level/route_path.h"
#include "level/tags.h"
#include "platform/drive/road_network.h"
#include "platform/drive/road_route.h"
#include "platform/world.h"

namespace game {

namespace {

constexpr size_t kRedrawEvery = 5;  // points of the found way driven past before it is drawn again
constexpr float kJoinBefore = 24;   // metres before the destination where a found way joins the level's own

}  // namespace

void MapRoute::describe(rt::Describer<MapRoute>& d) {
    d.base<rt::Component>()
        .field("network", &MapRoute::network)
        .field("line", &MapRoute::line)
        .field("lineHeight", &MapRoute::lineHeight)
        .field("lineWidth", &MapRoute::lineWidth)
        .field("offRoute", &MapRoute::offRoute)
        .field("hasDestination", &MapRoute::hasDestination)
        .field("destination", &MapRoute::destination)
        .field("remaining", &MapRoute::remaining)
        .field("reroutes", &MapRoute::reroutes);
}

void MapRoute::update() {
    MissionRoute* route = route_.get();
    if (!route || !route->object().activeInHierarchy()) {
        route = world().findObjectOfType<MissionRoute>();
        route_ = route;
        // No leg has the number -1, so a new route always gets its line loaded below.
        leg_ = -1;
    }
    rt::SceneObject* player = world().findWithTag(tag::kPlayer);
    // The destination and the remaining distance are kept up only while this is true; otherwise
    // they hold old values.
    hasDestination = route && player;
    if (!hasDestination) return;
    int leg = route->toHospital() ? 1 : 0;
    if (leg != leg_) {
        leg_ = leg;
        followLeg(*route);
    }
    destination = route->destination();
    RouteLine::Spot at = way_.nearest(player->position(), near_);
    if (at.offset > offRoute) {
        reroute(*route, player->position(), player->transform().forward());
        // The first measurement belongs to the replaced line, so its segment and distance no
        // longer fit. If no way was found, way_ is unchanged and the search is tried again next
        // frame for as long as the ambulance is off the line.
        at = way_.nearest(player->position(), near_);
    }
    near_ = at.segment;
    remaining = at.remaining;
    // The found way is drawn from the ambulance on, so what it has driven leaves the map.
    if (found_ && at.segment >= drawnFrom_ + kRedrawEvery) {
        drawnFrom_ = at.segment;
        draw();
    }
}

void MapRoute::followLeg(MissionRoute& route) {
    std::vector<rt::Vec3> way;
    const RoutePath& path = route.path;
    float from = route.legStart(), to = route.legEnd();
    // The ends are computed and only points strictly between them are added, so a path point lying
    // exactly on an end is not doubled. With points at 0, 40, 80 and 120 and a leg from 40 to 100,
    // the line has points at 40, 80 and 100.
    way.push_back(path.pointAt(from));
    for (size_t i = 0; i < path.points.size(); ++i)
        if (path.distances[i] > from && path.distances[i] < to) way.push_back(path.points[i]);
    way.push_back(path.pointAt(to));
    way_ = RouteLine(std::move(way));
    showFound(route, false);
}

void MapRoute::reroute(MissionRoute& route, rt::Vec3 from, rt::Vec3 heading) {
    const rt::RoadNetwork* roads = network.get();
    if (!roads) return;
    // The found way ends on the lane the level's route takes into the destination and joins it there,
    // so the last metres (the pull-in to the bay) are the level's own.
    const RoutePath& path = route.path;
    // A leg ending at 500 is joined at 476. If it starts at 490 the join is 490, so the found way
    // never joins before the leg begins.
    float end = route.legEnd(), join = std::max(route.legStart(), end - kJoinBefore);
    rt::LanePosition start = rt::nearestLane(*roads, from, heading);
    rt::LanePosition goal = rt::nearestLane(*roads, path.pointAt(join), path.directionAt(join));
    std::vector<rt::Vec3> found = rt::findRoute(*roads, start, goal);
    // Without a way the old line and its drawing stay as they are, and reroutes does not count.
    if (found.empty()) return;
    for (size_t i = 0; i < path.points.size(); ++i)
        if (path.distances[i] > join && path.distances[i] < end) found.push_back(path.points[i]);
    found.push_back(path.pointAt(end));
    way_ = RouteLine(std::move(found));
    ++reroutes;
    showFound(route, true);
}

void MapRoute::showFound(MissionRoute& route, bool found) {
    found_ = found;
    drawnFrom_ = 0;
    // Relies on leg_ being set already, as update does before it calls followLeg or reroute.
    rt::SceneObject* own = leg_ == 1 ? route.hospitalLine.get() : route.casualtyLine.get();
    if (own) own->setActive(!found);
    if (rt::MeshFilter* drawn = line.get()) drawn->object().setActive(found);
    if (found) draw();
}

void MapRoute::draw() {
    rt::MeshFilter* drawn = line.get();
    if (!drawn) return;
    const std::vector<rt::Vec3>& way = way_.points();
    // Works on a copy, so way_ stays at road height for measuring. The min keeps the start within
    // the list.
    std::vector<rt::Vec3> lifted(way.begin() + static_cast<std::ptrdiff_t>(std::min(drawnFrom_, way.size())),
                                 way.end());
    for (rt::Vec3& p : lifted) p.y += lineHeight;
    if (!drawn->mesh) drawn->mesh = std::make_shared<rt::Mesh>();
    rt::meshes::ribbon(*drawn->mesh, lifted, lineWidth);
}

}  // namespace game
