/*
 * Passes its two values on once, at the start, so later changes to them here do not reach the
 * camera. The scene must hold a SmoothFollowArrow by then.
 */
#include "level/target_camer_config.h"

#include "platform/world.h"

namespace game {

void TargetCamerConfig::describe(rt::Describer<TargetCamerConfig>& d) {
    d.base<rt::Component>()
        .field("distance", &TargetCamerConfig::distance)
        .field("height", &TargetCamerConfig::height)
        .field("smoothFollowArrowObj", &TargetCamerConfig::smoothFollowArrowObj);
}

void TargetCamerConfig::start() {
    smoothFollowArrowObj = rt::Ref<SmoothFollowArrow>(world().findObjectOfType<SmoothFollowArrow>());
    smoothFollowArrowObj->distance = distance;
    smoothFollowArrowObj->height = height;
}

}  // namespace game
