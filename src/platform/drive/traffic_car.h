// One car of the city traffic, as the traffic system moves it: where it is on the road graph, how fast it
// goes and what it waits for. Near the player it is solid (a kinematic body the player can hit); further
// away it is only moved along its lane.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace rt {

enum class Waiting { Nothing, Light, Car, Player, Junction };

class TrafficCar final : public Component {
    RT_CLASS(TrafficCar)
public:
    static void describe(Describer<TrafficCar>& d);

    int lane = -1;       // the lane it is on, or -1 while it crosses a junction
    int connector = -1;  // the junction crossing it is on, or the one it will take at the lane's end
    int fromLane = -1;   // the lane it came from, while it crosses a junction
    float distance = 0;  // metres along its lane or crossing
    float speed = 0;     // metres per second
    float pace = 1;      // its share of the speed limit
    Waiting waiting = Waiting::Nothing;
    bool queuedAtLight = false;  // stopped at a light, or behind cars that are
    bool solid = false;
    float stuckFor = 0;     // seconds standing, not at a light
    double arrivedAt = -1;  // when it drew up to its lane's stop line, -1 until it has

    bool onLane() const { return lane >= 0; }

private:
    friend class TrafficSystem;
    // Where the traffic system last placed it and which way it faced: a step works each out once.
    Vec3 placedAt_, placedHeading_;
};

}  // namespace rt
