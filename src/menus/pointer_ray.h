// The ray the 3D menu buttons are hit by: from the main camera through the pointer, into the physics
// world, with no length limit.
#pragma once

#include "platform/physics.h"

namespace rt {
class World;
}

namespace game::menu {

// False, with `hit` empty, when there is no main camera or the ray meets no collider.
bool castPointerRay(rt::World& world, rt::RaycastHit& hit);

}  // namespace game::menu
