/*
 * Sets the centre again on each update, so a change to the field takes effect while running;
 * without a rigid body nothing happens.
 */
#include "level/trailer.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

namespace game {

void Trailer::describe(rt::Describer<Trailer>& d) {
    d.base<rt::Component>().field("centerOfMass", &Trailer::centerOfMass);
}

void Trailer::update() {
    if (auto* body = getComponent<rt::Rigidbody>()) body->setCenterOfMass(centerOfMass);
}

}  // namespace game
