// A level's route as a line a driver follows: from the spawn along the kerb-side lanes, through the
// junctions, past the casualty, into the hospital's bay. The level's mission group carries it in a
// MissionRoute, where the autopilot reads it; the scene builder also places the guidance and the map's
// marks along it.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

struct RoutePath {
    std::vector<rt::Vec3> points;  // about two metres apart, at road height
    std::vector<float> distances;  // from the spawn to each point
    float accident = 0;            // distance of the casualty along the path

    float length() const { return distances.empty() ? 0 : distances.back(); }
    rt::Vec3 pointAt(float distance) const;
    rt::Vec3 directionAt(float distance) const;  // flat, normalised
    // The same for distances asked in growing order: `hint` (0 at first) carries the search on from the
    // last call instead of starting it again.
    rt::Vec3 directionAt(float distance, size_t& hint) const;
    // The distance along the path of the point nearest `p` (flat), searched between two distances.
    float nearest(rt::Vec3 p, float from, float to) const;

private:
    rt::Vec3 segmentDirection(size_t i) const;
};

class MissionRoute final : public rt::Component {
    RT_CLASS(MissionRoute)
public:
    static void describe(rt::Describer<MissionRoute>& d);
    RoutePath path;
    // The level's things the map reads: the casualty's marker, and the way to the hospital, switched
    // on at the pick-up; each carries its part of the route drawn on the map.
    rt::Ref<rt::SceneObject> casualty;
    rt::Ref<rt::SceneObject> hospital;
    rt::Ref<rt::SceneObject> casualtyLine;
    rt::Ref<rt::SceneObject> hospitalLine;

    float length() const { return path.length(); }
    float accident() const { return path.accident; }
    // After the pick-up the way leads to the bay.
    bool toHospital() const;
    // Where the part of the route in hand starts and ends, along the path.
    float legStart() const { return toHospital() ? path.accident : 0; }
    float legEnd() const { return toHospital() ? path.length() : path.accident; }
    rt::Vec3 destination() const { return path.pointAt(legEnd()); }
};

}  // namespace game
