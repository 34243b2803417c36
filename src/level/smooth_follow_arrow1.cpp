/*
 * Feeds this component's fields to followTarget once per frame. Both `tempObj` and `target` are
 * overwritten by the lookup, so values set from outside do not last.
 */
#include "level/smooth_follow_arrow1.h"

#include "level/smooth_follow.h"
#include "level/tags.h"
#include "platform/world.h"

namespace game {

void SmoothFollowArrow1::describe(rt::Describer<SmoothFollowArrow1>& d) {
    d.base<rt::Component>()
        .field("target", &SmoothFollowArrow1::target)
        .field("distance", &SmoothFollowArrow1::distance)
        .field("height", &SmoothFollowArrow1::height)
        .field("heightDamping", &SmoothFollowArrow1::heightDamping)
        .field("rotationDamping", &SmoothFollowArrow1::rotationDamping)
        .field("tempObj", &SmoothFollowArrow1::tempObj)
        .field("side", &SmoothFollowArrow1::side);
}

void SmoothFollowArrow1::start() {
    heightDamping = 2;
    rotationDamping = 1;
}

void SmoothFollowArrow1::lateUpdate() {
    // Searching anew each frame lets the camera pick up a player that appears or is replaced after
    // the start. When none is found, the camera keeps its pose.
    tempObj = rt::Ref<rt::SceneObject>(world().findWithTag(tag::kPlayer));
    target = tempObj;
    rt::SceneObject* t = target.get();
    if (!t) return;
    followTarget(transform(), t->transform(), {distance, height, heightDamping, rotationDamping, side},
                 world().clock().deltaTime());
}

}  // namespace game
