/*
 * Scales the turn by the frame's length, so the rate stays the same at any frame rate.
 */
#include "level/rotate.h"

#include "platform/world.h"

namespace game {

void Rotate::describe(rt::Describer<Rotate>& d) {
    d.base<rt::Component>().field("speed", &Rotate::speed);
}

void Rotate::update() {
    transform().rotate(rt::Vec3::up(), speed * world().clock().deltaTime());
}

}  // namespace game
