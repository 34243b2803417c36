/*
 * Multiplies by the frame's game time, so the distance covered does not depend on frame rate.
 */
#include "level/move.h"

#include "platform/world.h"

namespace game {

void move::describe(rt::Describer<move>& d) {
    d.base<rt::Component>().field("speed", &move::speed);
}

void move::update() {
    transform().translate(rt::Vec3::right() * (speed * world().clock().deltaTime()));
}

}  // namespace game
