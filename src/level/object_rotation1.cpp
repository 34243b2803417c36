/*
 * Turns the object a little each frame: at speed 90, a frame of 0.02 seconds adds 1.8 degrees per
 * chosen axis.
 */
#include "level/object_rotation1.h"

#include "platform/world.h"

namespace game {

void ObjectRotation1::describe(rt::Describer<ObjectRotation1>& d) {
    d.base<rt::Component>()
        .field("speed", &ObjectRotation1::speed)
        .field("x", &ObjectRotation1::x)
        .field("y", &ObjectRotation1::y)
        .field("z", &ObjectRotation1::z);
}

void ObjectRotation1::onEnable() {
    // Discards whatever rotation the object had.
    transform().setRotation(rt::Quat::identity());
}

void ObjectRotation1::update() {
    float step = speed * world().clock().deltaTime();
    // The turns are applied one after another, so with several axes chosen their order affects the
    // result.
    if (x) transform().rotate(rt::Vec3::right(), step);
    if (y) transform().rotate(rt::Vec3::up(), step);
    if (z) transform().rotate(rt::Vec3::forward(), step);
}

}  // namespace game
