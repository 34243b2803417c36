// The route the map shows: the level's own while the ambulance keeps to it; once it strays from the
// line, the way to the casualty or the bay is found again on the road network from where it is, and
// drawn instead. It also tells the map where the way leads and how far there is still to go.
#pragma once

#include <vector>

#include "level/route_line.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace rt {
class RoadNetwork;
}

namespace game {

class MissionRoute;

class MapRoute final : public rt::Component {
    RT_CLASS(MapRoute)
public:
    static void describe(rt::Describer<MapRoute>& d);

    rt::Ref<rt::RoadNetwork> network;
    rt::Ref<rt::MeshFilter> line;  // on the map's layer: the way found again
    float lineHeight = 48;         // above the road, where the map's marks lie
    float lineWidth = 7;
    float offRoute = 14;  // metres from the line at which the ambulance has left it

    // What the map reads.
    bool hasDestination = false;
    rt::Vec3 destination;
    float remaining = 0;  // metres along the line from the ambulance to the destination
    int reroutes = 0;     // times the way has been found again this level
    // The level's route being shown, if any.
    MissionRoute* mission() const { return route_.get(); }

    void update() override;

private:
    void followLeg(MissionRoute& route);
    void reroute(MissionRoute& route, rt::Vec3 from, rt::Vec3 heading);
    void showFound(MissionRoute& route, bool found);
    void draw();

    rt::Ref<MissionRoute> route_;
    int leg_ = -1;          // 0 to the casualty, 1 to the bay
    RouteLine way_;         // the line being followed, at road height
    size_t near_ = 0;       // its segment nearest the ambulance when last looked at
    bool found_ = false;    // way_ was found again, and is drawn by `line`
    size_t drawnFrom_ = 0;  // the first point of way_ drawn
};

}  // namespace game
