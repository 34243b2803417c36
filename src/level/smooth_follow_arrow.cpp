/*
 * Feeds this component's fields to followTarget once per frame. `target` is overwritten from
 * `tempObj` each time, so a new target has to be set in `tempObj`; while that is empty the camera
 * stays where it is.
 */
#include "level/smooth_follow_arrow.h"

#include "level/smooth_follow.h"
#include "platform/world.h"

namespace game {

void SmoothFollowArrow::describe(rt::Describer<SmoothFollowArrow>& d) {
    d.base<rt::Component>()
        .field("target", &SmoothFollowArrow::target)
        .field("distance", &SmoothFollowArrow::distance)
        .field("height", &SmoothFollowArrow::height)
        .field("heightDamping", &SmoothFollowArrow::heightDamping)
        .field("rotationDamping", &SmoothFollowArrow::rotationDamping)
        .field("tempObj", &SmoothFollowArrow::tempObj)
        .field("side", &SmoothFollowArrow::side);
}

void SmoothFollowArrow::start() {
    // In a 0.02 s frame these close 4% of the height gap and 2% of the heading gap.
    heightDamping = 2;
    rotationDamping = 1;
}

void SmoothFollowArrow::lateUpdate() {
    target = tempObj;
    rt::SceneObject* t = target.get();
    if (!t) return;
    followTarget(transform(), t->transform(), {distance, height, heightDamping, rotationDamping, side},
                 world().clock().deltaTime());
}

}  // namespace game
