// The three lamps on a traffic signal's head, the same in the city and on the proving ground.
#pragma once

#include <functional>

#include "platform/math.h"

namespace rt {
class SceneObject;
class TrafficLight;
}  // namespace rt

namespace content {

// Makes one lamp on the head: its name, its colour and its height on the head; returns its object.
using MakeLamp = std::function<rt::SceneObject&(const char* name, rt::Color color, float height)>;

// Makes the red, yellow and green lamps with `lamp`, lit, and hands each to `light` for the direction
// that traffic arriving along `arriving` comes from.
void signalLamps(rt::TrafficLight& light, rt::Vec3 arriving, const MakeLamp& lamp);

}  // namespace content
