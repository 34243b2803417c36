/*
 * Turns the arrow towards the route's current waypoint: `start` looks up the `ArrowCollider` once,
 * and `update` reads its waypoint afresh.
 */
#include "level/arrow.h"

namespace game {

void Arrow::describe(rt::Describer<Arrow>& d) {
    d.base<rt::Component>()
        .field("arrowCollider", &Arrow::arrowCollider)
        .field("arrowColliderScript", &Arrow::arrowColliderScript);
}

void Arrow::start() {
    arrowColliderScript = rt::Ref<ArrowCollider>(arrowCollider->getComponent<ArrowCollider>());
}

void Arrow::update() {
    ArrowCollider* route = arrowColliderScript.get();
    // Without a route or waypoint the rotation stays as it was.
    if (!route) return;
    if (rt::SceneObject* point = route->waypoint.get()) transform().lookAt(point->position());
}

}  // namespace game
