/*
 * Runs a junction's signals from one clock, time_, which wraps at the cycle length. Both
 * directions are read from it, east-west half a cycle behind north-south, and lamps are switched
 * when a signal changes.
 */
#include "platform/drive/traffic_light.h"

#include <cmath>

#include "platform/drive/road_network.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

namespace {

// A direction at exactly 45 degrees counts as north-south.
bool northSouthward(Vec3 d) {
    return std::fabs(d.z) >= std::fabs(d.x);
}

void show(const std::vector<Ref<SceneObject>>& lamps, bool on) {
    for (const auto& l : lamps)
        if (SceneObject* o = l.get()) o->setActive(on);
}

}  // namespace

void TrafficLight::describe(Describer<TrafficLight>& d) {
    d.base<Component>()
        .field("network", &TrafficLight::network)
        .field("node", &TrafficLight::node)
        .field("greenTime", &TrafficLight::greenTime)
        .field("yellowTime", &TrafficLight::yellowTime)
        .field("clearanceTime", &TrafficLight::clearanceTime)
        .field("offset", &TrafficLight::offset)
        .property("northSouth", &TrafficLight::northSouth)
        .property("eastWest", &TrafficLight::eastWest)
        .property("cycleTime", &TrafficLight::cycleTime);
}

// Past yellow everything is red: the clearance as well as the other direction's whole half.
Signal TrafficLight::phase(float t) const {
    if (t < greenTime) return Signal::Green;
    if (t < greenTime + yellowTime) return Signal::Yellow;
    return Signal::Red;
}

Signal TrafficLight::northSouth() const {
    return phase(time_);
}

Signal TrafficLight::eastWest() const {
    float half = greenTime + yellowTime + clearanceTime;
    return time_ < half ? Signal::Red : phase(time_ - half);
}

Signal TrafficLight::signalFor(Vec3 direction) const {
    return northSouthward(direction) ? northSouth() : eastWest();
}

float TrafficLight::untilGreen(Vec3 direction) const {
    float half = greenTime + yellowTime + clearanceTime;
    // With the default times half is 12 and the cycle 24. At time 5, east-west gets t = (5 - 12 +
    // 24) mod 24 = 17, so green is 24 - 17 = 7 seconds away.
    float greenAt = northSouthward(direction) ? 0 : half;
    float t = std::fmod(time_ - greenAt + cycleLength(), cycleLength());
    return t < greenTime ? 0 : cycleLength() - t;
}

void TrafficLight::start() {
    float cycle = std::max(cycleLength(), 0.1f);
    // The second fmod brings a negative offset into range: -3 in a cycle of 24 starts at 21. The
    // 0.1 floor avoids a remainder by zero.
    time_ = std::fmod(std::fmod(offset, cycle) + cycle, cycle);
    if (RoadNetwork* net = network.get())
        if (node >= 0 && node < static_cast<int>(net->nodes().size()))
            net->nodes()[node].light = Ref<TrafficLight>(*this);
    showLamps();
}

void TrafficLight::fixedUpdate() {
    float cycle = std::max(cycleLength(), 0.1f);
    time_ = std::fmod(time_ + world().clock().fixedDeltaTime(), cycle);
    showLamps();
}

void TrafficLight::showLamps() {
    int ns = static_cast<int>(northSouth()), ew = static_cast<int>(eastWest());
    // The shown values start at -1, which matches no signal, so the first call sets every lamp.
    if (ns != shownNorthSouth_) {
        shownNorthSouth_ = ns;
        show(northSouthGreen, ns == static_cast<int>(Signal::Green));
        show(northSouthYellow, ns == static_cast<int>(Signal::Yellow));
        show(northSouthRed, ns == static_cast<int>(Signal::Red));
    }
    if (ew != shownEastWest_) {
        shownEastWest_ = ew;
        show(eastWestGreen, ew == static_cast<int>(Signal::Green));
        show(eastWestYellow, ew == static_cast<int>(Signal::Yellow));
        show(eastWestRed, ew == static_cast<int>(Signal::Red));
    }
}

}  // namespace rt
