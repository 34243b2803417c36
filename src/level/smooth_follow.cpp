/*
 * Works out one frame's camera pose from its current pose and the target's. Heading and height are
 * eased, while the distance behind is applied in full.
 */
#include "level/smooth_follow.h"

#include <cmath>

namespace game {

float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    // fmod keeps the sign, so the difference is first brought to 0 to 360: from 350 to 10 gives
    // -340, then 20, and the angle eases on towards 370 instead of swinging back.
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    return from + delta * rt::clamp01(t);
}

void followTarget(rt::Transform& camera, const rt::Transform& target, const FollowSettings& s, float dt) {
    rt::Vec3 targetPos = target.position();
    float wantedAngle = target.eulerAngles().y + s.side;
    float wantedHeight = targetPos.y + s.height;
    float angle = lerpAngle(camera.eulerAngles().y, wantedAngle, s.rotationDamping * dt);
    float height = rt::lerp(camera.position().y, wantedHeight, rt::clamp01(s.heightDamping * dt));
    rt::Quat heading = rt::Quat::euler(0, angle, 0);
    rt::Vec3 pos = targetPos - heading * rt::Vec3::forward() * s.distance;
    pos.y = height;
    camera.setPosition(pos);
    // Must follow setPosition, as the view direction depends on the new place.
    camera.lookAt(targetPos);
}

}  // namespace game
