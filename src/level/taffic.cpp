/*
 * Moves a car in update, while the trigger callbacks only switch its steering on and off through
 * `turn`.
 */
#include "level/taffic.h"

#include "level/tags.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/world.h"

namespace game {

void Taffic::describe(rt::Describer<Taffic>& d) {
    d.base<rt::Component>()
        .field("speed", &Taffic::speed)
        .field("turn", &Taffic::turn)
        .field("tempobj", &Taffic::tempobj);
}

void Taffic::start() {
    // Replaces whatever rotation the scene gave the goal; `tempobj` must be set by now.
    tempobj->transform().setRotation(rt::Quat::euler(0, 90, 0));
}

void Taffic::update() {
    float dt = world().clock().deltaTime();
    transform().translate(rt::Vec3::forward() * (speed * dt));
    if (turn)
        transform().setRotation(rt::nlerp(transform().rotation(), tempobj->transform().rotation(), 3 * dt));
}

void Taffic::onTriggerEnter(rt::Collider& other) {
    if (!other.object().compareTag(tag::kSignal)) return;
    log().info("Signal Start");
    turn = true;
}

void Taffic::onTriggerExit(rt::Collider& other) {
    if (!other.object().compareTag(tag::kSignal)) return;
    log().info("Signal End");
    turn = false;
}

}  // namespace game
