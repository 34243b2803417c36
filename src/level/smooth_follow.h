// What the high following cameras share: after each frame, ease the camera's heading and height towards
// the target's, place it `distance` behind the target along that heading at that height, and look at the
// target.
#pragma once

#include "platform/transform.h"

namespace game {

struct FollowSettings {
    float distance = 0;
    float height = 0;
    float heightDamping = 0;
    float rotationDamping = 0;
    float side = 0;  // degrees added to the target's heading
};

void followTarget(rt::Transform& camera, const rt::Transform& target, const FollowSettings& s,
                  float frameSeconds);

// The shorter way from `from` to `to`, in degrees, eased by `t` (0 to 1).
float lerpAngle(float from, float to, float t);

}  // namespace game
