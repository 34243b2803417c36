/*
 * Turns the pointer's position into a physics hit for the 3D menu buttons.
 */
#include "menus/pointer_ray.h"

#include <limits>

#include "platform/camera.h"
#include "platform/world.h"

namespace game::menu {

bool castPointerRay(rt::World& world, rt::RaycastHit& hit) {
    // Cleared first, so no result of an earlier frame outlives the early return.
    hit = {};
    const rt::Camera* camera = rt::Camera::main(world);
    if (!camera) return false;
    return world.physics().raycast(camera->screenPointToRay(world.input().pointerPosition()),
                                   std::numeric_limits<float>::infinity(), hit);
}

}  // namespace game::menu
