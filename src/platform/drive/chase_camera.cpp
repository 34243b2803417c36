/*
 * Places the camera from the target's transform and the current view's numbers. Each lateUpdate
 * either pins it to the vehicle, for an onBoard view, or eases position and heading towards a goal
 * behind and above. Both paths share snap_: enabling, changing the view or a far jump of the
 * target sets it, and lateUpdate then takes the goal at once and clears it.
 */
#include "platform/drive/chase_camera.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/world.h"

namespace rt {

namespace {

constexpr float kSnapDistance = 40;  // the target jumped (a respawn, a teleport): no easing across it

float headingOf(Vec3 forward) {
    return std::atan2(forward.x, forward.z) * kRadToDeg;
}

// The remainder lies between -180 and 180, so the camera turns the short way: from 350 to 10 at t
// 0.5 gives 360. The result need not be wrapped, as the next call takes a remainder again.
float easeAngle(float from, float to, float t) {
    float delta = std::remainder(to - from, 360.0f);
    return from + delta * t;
}

// Where the vehicle's nose is, ahead of its origin: the front of its box collider.
float frontOf(const SceneObject& target) {
    const BoxCollider* box = target.getComponent<BoxCollider>();
    return box ? box->center.z + box->size.z * 0.5f : 0.0f;
}

constexpr float kBonnetLookDistance = 20;

}  // namespace

void ChaseCamera::describe(Describer<ChaseCamera>& d) {
    d.base<Component>()
        .field("target", &ChaseCamera::target)
        .field("view", &ChaseCamera::view)
        .field("positionDamping", &ChaseCamera::positionDamping)
        .field("headingDamping", &ChaseCamera::headingDamping)
        .field("speedFieldOfView", &ChaseCamera::speedFieldOfView)
        .property("viewName", &ChaseCamera::viewName)
        .method("NextView", &ChaseCamera::nextView);
}

void ChaseCamera::nextView() {
    if (views.empty()) return;
    view = (view + 1) % static_cast<int>(views.size());
    snap_ = true;
}

std::string ChaseCamera::viewName() const {
    return view >= 0 && view < static_cast<int>(views.size()) ? views[view].name : std::string();
}

void ChaseCamera::setBehindView(float distance, float height) {
    if (views.empty()) return;
    views[0].distance = distance;
    views[0].height = height;
}

void ChaseCamera::onEnable() {
    snap_ = true;
}

void ChaseCamera::lateUpdate() {
    SceneObject* t = target.get();
    if (!t || views.empty()) return;
    view = std::clamp(view, 0, static_cast<int>(views.size()) - 1);
    const ChaseView& v = views[view];
    Transform& self = transform();
    const Transform& at = t->transform();
    Vec3 targetPos = at.position();
    float dt = world().clock().deltaTime();
    // The view's own offset is added because the camera normally stands about that far off: for
    // Behind the limit is 40 + 9 + 4.6 = 53.6.
    if (distance(self.position(), targetPos) > kSnapDistance + v.distance + v.height) snap_ = true;

    float speedShare = 0;
    if (auto* vehicle = t->getComponent<VehicleController>())
        speedShare = vehicle->maxSpeed > 0 ? clamp01(vehicle->speed() / vehicle->maxSpeed) : 0;
    if (auto* camera = getComponent<Camera>())
        camera->fieldOfView = v.fieldOfView + speedFieldOfView * speedShare;

    if (v.onBoard) {
        // heading_ is not kept up to date on this path; the snap in nextView replaces it on
        // leaving.
        float nose = frontOf(*t) + v.distance;
        self.setPosition(at.transformPoint({0, v.height, nose}));
        Vec3 look = at.transformPoint({0, v.lookHeight, nose + kBonnetLookDistance});
        self.setRotation(Quat::lookRotation(look - self.position(), at.up()));
        snap_ = false;
        return;
    }
    float wanted = headingOf(at.forward());
    heading_ = snap_ ? wanted : easeAngle(heading_, wanted, clamp01(headingDamping * dt));
    Quat yaw = Quat::axisAngle(Vec3::up(), heading_);
    Vec3 goal = targetPos - yaw * Vec3::forward() * v.distance + Vec3::up() * v.height;
    // The exponential keeps the easing alike at different frame rates: with damping 8 and 60
    // frames per second, each frame closes about 12% of the gap.
    Vec3 pos = snap_ ? goal : lerp(self.position(), goal, 1.0f - std::exp(-positionDamping * dt));
    self.setPosition(pos);
    Vec3 look = targetPos + Vec3::up() * v.lookHeight + yaw * Vec3::forward() * v.lookAhead;
    // Straight down has no heading of its own: keep the vehicle's, so "up" on screen is ahead.
    self.setRotation(Quat::lookRotation(look - pos, yaw * Vec3::forward()));
    // In the Above view the direction's y is nearly -1, so the rotation just set stays.
    if ((look - pos).normalized().y > -0.95f) self.lookAt(look);
    snap_ = false;
}

}  // namespace rt
