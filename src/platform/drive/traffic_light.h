// The lights of one junction. They give the north-south roads green, then yellow, then red on all sides
// for a moment, then the same for the east-west roads, over and over; `offset` shifts a junction's cycle
// so that neighbouring junctions do not change together. Lamp objects are switched to show the signal.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace rt {

class RoadNetwork;
class SceneObject;

enum class Signal { Green, Yellow, Red };

class TrafficLight final : public Component {
    RT_CLASS(TrafficLight)
public:
    static void describe(Describer<TrafficLight>& d);

    Ref<RoadNetwork> network;
    int node = 0;
    float greenTime = 8;
    float yellowTime = 2.5f;
    float clearanceTime = 1.5f;  // red on every side between the two directions
    float offset = 0;            // seconds into the cycle at the start
    std::vector<Ref<SceneObject>> northSouthRed, northSouthYellow, northSouthGreen;
    std::vector<Ref<SceneObject>> eastWestRed, eastWestYellow, eastWestGreen;

    // The signal facing traffic that travels in `direction`.
    Signal signalFor(Vec3 direction) const;
    Signal northSouth() const;
    Signal eastWest() const;
    float cycleLength() const { return 2 * (greenTime + yellowTime + clearanceTime); }
    float cycleTime() const { return time_; }
    // Seconds until traffic travelling in `direction` next has green (0 while it has).
    float untilGreen(Vec3 direction) const;

    void start() override;
    void fixedUpdate() override;

private:
    Signal phase(float t) const;
    void showLamps();
    float time_ = 0;
    int shownNorthSouth_ = -1, shownEastWest_ = -1;
};

}  // namespace rt
