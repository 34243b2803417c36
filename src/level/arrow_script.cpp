/*
 * Fills its slots from a parent's children at start, then turns its own transform each frame
 * towards the slot that the index names. A trigger contact only advances the index; the arrow
 * takes up the new slot in its next update().
 */
#include "level/arrow_script.h"

#include <string>

#include "level/tags.h"
#include "platform/log.h"
#include "platform/physics/collider.h"

namespace game {

void ArrowScript::describe(rt::Describer<ArrowScript>& d) {
    d.base<rt::Component>()
        .field("targetObjects", &ArrowScript::targetObjects)
        .field("waypoints", &ArrowScript::waypoints)
        .field("waypoint", &ArrowScript::waypoint)
        .field("WPindexPointer", &ArrowScript::WPindexPointer)
        .method("loadTargets", &ArrowScript::loadTargets);
}

void ArrowScript::start() {
    waypoints.assign(kTargets, {});
    loadTargets();
    WPindexPointer = 0;
}

void ArrowScript::loadTargets() {
    // Indexing below needs all ten slots, even when a script calls this with a shorter list.
    if (waypoints.size() < kTargets) waypoints.resize(kTargets);
    for (int i = 0; i < kTargets; ++i) {
        log().info(" Object Num = " + std::to_string(i));
        if (i >= targetObjects->childCount()) {
            log().error("ArrowScript: \"" + targetObjects->path() + "\" has " +
                        std::to_string(targetObjects->childCount()) + " children; " +
                        std::to_string(kTargets) + " targets are needed");
            // Slots from i onwards keep what they held; after start() those are empty references,
            // for which update() leaves the arrow's direction alone.
            return;
        }
        waypoints[i] = rt::Ref<rt::SceneObject>(targetObjects->child(i));
    }
}

void ArrowScript::update() {
    // Both the index and the list are open to outside changes, so the range is checked each frame.
    if (WPindexPointer < 0 || WPindexPointer >= static_cast<int>(waypoints.size())) return;
    waypoint = waypoints[WPindexPointer];
    if (rt::SceneObject* w = waypoint.get()) transform().lookAt(w->position());
}

void ArrowScript::onTriggerEnter(rt::Collider& other) {
    if (!other.object().compareTag(tag::kTarget)) return;
    other.object().setActive(false);
    WPindexPointer = (WPindexPointer + 1) % kTargets;
}

}  // namespace game
