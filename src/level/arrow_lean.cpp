/*
 * Places the model first and turns it second, because the direction to the eye is measured from
 * the place chosen. It runs in lateUpdate and does nothing without a parent or a main camera.
 */
#include "level/arrow_lean.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/world.h"

namespace game {

namespace {

constexpr float kSeenMargin = 0.9f;  // of the half view: an arrow at the very edge counts as missed

}  // namespace

void ArrowLean::describe(rt::Describer<ArrowLean>& d) {
    d.base<rt::Component>()
        .field("lean", &ArrowLean::lean)
        .field("ahead", &ArrowLean::ahead)
        .field("inView", &ArrowLean::inView);
}

void ArrowLean::lateUpdate() {
    rt::Transform* parent = transform().parent();
    const rt::Camera* camera = rt::Camera::main(world());
    if (!parent || !camera) return;
    const rt::Transform& eye = camera->transform();
    rt::Vec3 anchor = parent->position();
    rt::Vec3 local = eye.inverseTransformDirection(anchor - eye.position());
    const rt::Device& device = world().device();
    float aspect = static_cast<float>(std::max(device.screenWidth(), 1)) / std::max(device.screenHeight(), 1);
    float tanHalf = std::tan(camera->verticalFieldOfView(aspect) * rt::kDegToRad * 0.5f);
    // Half the view's height at depth z is z * tanHalf: at z = 10 and tanHalf = 0.5, y may reach
    // 4.5 either way.
    inView = local.z > camera->nearClipPlane && std::abs(local.y) < kSeenMargin * local.z * tanHalf &&
             std::abs(local.x) < kSeenMargin * local.z * tanHalf * aspect;
    rt::Vec3 at = inView ? anchor : eye.position() + eye.transformDirection(ahead);
    transform().setPosition(at);

    rt::Vec3 way = parent->forward();
    way.y = 0;
    if (way.sqrLength() < 1e-6f) return;
    way = way.normalized();
    rt::Vec3 toEye = (eye.position() - at).normalized();
    // Takes away part of the heading's component along the line to the eye. Seen from behind and
    // 45 degrees above, a lean of 0.8 turns (0, 0, 1) into (0, 0.4, 0.6) before normalising.
    rt::Vec3 tip = (way - toEye * (lean * rt::dot(way, toEye))).normalized();
    rt::Vec3 face = toEye - tip * rt::dot(toEye, tip);
    if (face.sqrLength() < 1e-6f) face = rt::Vec3::up();
    transform().setRotation(rt::Quat::lookRotation(tip, face.normalized()));
}

}  // namespace game
