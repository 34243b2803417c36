/*
 * Walks a list of route points one at a time: start() takes the first as current, and a trigger
 * contact with the current point's own object moves the index and the current reference on
 * together. loadTargets() refills the list from a parent's children but leaves the current
 * reference as it was.
 */
#include "level/arrow_collider.h"

#include <string>

#include "platform/log.h"
#include "platform/physics/collider.h"

namespace game {

void ArrowCollider::describe(rt::Describer<ArrowCollider>& d) {
    d.base<rt::Component>()
        .field("targetObjects", &ArrowCollider::targetObjects)
        .field("waypoints", &ArrowCollider::waypoints)
        .field("waypoint", &ArrowCollider::waypoint)
        .field("WPindexPointer", &ArrowCollider::WPindexPointer)
        .method("loadTargets", &ArrowCollider::loadTargets);
}

void ArrowCollider::start() {
    WPindexPointer = 0;
    waypoint = waypoints.empty() ? rt::Ref<rt::SceneObject>() : waypoints[0];
}

void ArrowCollider::loadTargets() {
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // The list's size decides how many children are read; on a shortfall the remaining entries
        // keep what they held.
        if (static_cast<int>(i) >= targetObjects->childCount()) {
            log().error("ArrowCollider: \"" + targetObjects->path() +
                        "\" has fewer children than the route's " + std::to_string(waypoints.size()) +
                        " points");
            return;
        }
        waypoints[i] = rt::Ref<rt::SceneObject>(targetObjects->child(static_cast<int>(i)));
    }
}

void ArrowCollider::onTriggerEnter(rt::Collider& other) {
    if (!waypoint || &other.object() != waypoint.get()) return;
    other.object().setActive(false);
    // A point set by the scene without a route: passed, and there is no next one to point at.
    if (waypoints.empty()) {
        waypoint.reset();
        return;
    }
    // With 4 points, index 3 gives (3 + 1) % 4 = 0; the empty list has already returned, so the
    // divisor is at least 1.
    WPindexPointer = (WPindexPointer + 1) % static_cast<int>(waypoints.size());
    waypoint = waypoints[WPindexPointer];
}

}  // namespace game
