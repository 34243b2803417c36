/*
 * Feeds this component's fields to followTarget once per frame, with no side angle. The tag search
 * runs only in start, so an object tagged later is not picked up unless `tempObj` is set to it.
 */
#include "level/smooth_follow_csharp.h"

#include "level/smooth_follow.h"
#include "level/tags.h"
#include "platform/world.h"

namespace game {

void SmoothFollowCSharp::describe(rt::Describer<SmoothFollowCSharp>& d) {
    d.base<rt::Component>()
        .field("target", &SmoothFollowCSharp::target)
        .field("distance", &SmoothFollowCSharp::distance)
        .field("height", &SmoothFollowCSharp::height)
        .field("heightDamping", &SmoothFollowCSharp::heightDamping)
        .field("rotationDamping", &SmoothFollowCSharp::rotationDamping)
        .field("tempObj", &SmoothFollowCSharp::tempObj);
}

void SmoothFollowCSharp::start() {
    tempObj = rt::Ref<rt::SceneObject>(world().findWithTag(tag::kTarget));
}

void SmoothFollowCSharp::lateUpdate() {
    target = tempObj;
    rt::SceneObject* t = target.get();
    if (!t) return;
    // The default rotationDamping of 10 closes 20% of the heading gap in a 0.02 s frame; from 0.1
    // s a frame it closes the whole gap at once.
    followTarget(transform(), t->transform(), {distance, height, heightDamping, rotationDamping, 0},
                 world().clock().deltaTime());
}

}  // namespace game
