// A level's route as a line a driver follows: from the spawn along the kerb-side lanes, through the
// junctions, past the casualty, into the hospital's bay. The level's mission group carries it in a
// MissionRoute, where the autopilot reads it; the scene builder also places the guidance and the map's
// marks along it.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace game {

struct RoutePath {
    std::vector<rt::Vec3> points;  // about two metres apart, at road height
    std::vector<float> distances;  // from the spawn to each point
    float accident = 0;            // distance of the casualty along the path

    float length() const { return distances.empty() ? 0 : distances.back(); }
    rt::Vec3 pointAt(float distance) const;
    rt::Vec3 directionAt(float distance) const;  // flat, normalised
    // The distance along the path of the point nearest `p` (flat), searched between two distances.
    float nearest(rt::Vec3 p, float from, float to) const;
};

class MissionRoute final : public rt::Component {
    RT_CLASS(MissionRoute)
public:
    static void describe(rt::Describer<MissionRoute>& d);
    RoutePath path;
    float length() const { return path.length(); }
    float accident() const { return path.accident; }
};

}  // namespace game
