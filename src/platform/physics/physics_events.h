// The world's half of the physics seam: a step's events, as the back end listed them, handed to the
// components of both sides by World::deliverPhysicsEvents, the one caller (a component reached by any
// other is a checked error). The rules live here once, whatever the back end:
// - each side hears about the other: its own object's components, and those of the object of the body
//   it moves with, when that is another object;
// - the first collider's side hears first; a collision reaches the second side mirrored (its velocity,
//   impulse and normals turned round);
// - an event whose collider a handler destroyed, or whose component was switched off, is not delivered;
// - components a handler adds hear from the next event on;
// - a handler that fails is reported with its component's name, and the others still hear.
#pragma once

#include <vector>

#include "platform/physics.h"

namespace rt {

void deliverPhysicsEvents(const std::vector<PhysicsEvent>& events);

}  // namespace rt
