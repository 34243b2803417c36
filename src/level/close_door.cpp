/*
 * Hides two linked objects when a collider with the pick-up tag enters its trigger; other tags are
 * ignored. Both references must be set by then.
 */
#include "level/close_door.h"

#include "level/tags.h"
#include "platform/physics/collider.h"

namespace game {

void CloseDoor::describe(rt::Describer<CloseDoor>& d) {
    d.base<rt::Component>()
        .field("Streather", &CloseDoor::Streather)
        .field("SideCamera", &CloseDoor::SideCamera);
}

void CloseDoor::onTriggerEnter(rt::Collider& other) {
    if (!other.object().compareTag(tag::kPickDone)) return;
    Streather->setActive(false);
    SideCamera->setActive(false);
}

}  // namespace game
