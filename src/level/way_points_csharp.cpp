/*
 * Drives a car by the two states in `functionState`. Each update casts the rays, which may set or
 * clear the slowing state, then runs accelerate or slowDown, and last refreshes `waypoint` from
 * the index, so a new point steers from the next frame. A signal trigger sets the slowing state
 * and advances the index, and `slowingForSignal` keeps the rays from clearing that state too
 * early.
 */
#include "level/way_points_csharp.h"

#include <string>

#include "level/tags.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/world.h"

namespace game {

void WayPointsCSharp::describe(rt::Describer<WayPointsCSharp>& d) {
    d.base<rt::Component>()
        .field("accel", &WayPointsCSharp::accel)
        .field("inertia", &WayPointsCSharp::inertia)
        .field("speedLimit", &WayPointsCSharp::speedLimit)
        .field("minSpeed", &WayPointsCSharp::minSpeed)
        .field("rotationDamping", &WayPointsCSharp::rotationDamping)
        .field("smoothRotation", &WayPointsCSharp::smoothRotation)
        .field("targetPoints", &WayPointsCSharp::targetPoints)
        .field("waypoints", &WayPointsCSharp::waypoints)
        .field("currentSpeed", &WayPointsCSharp::currentSpeed)
        .field("functionState", &WayPointsCSharp::functionState)
        .field("waypoint", &WayPointsCSharp::waypoint)
        .field("WPindexPointer", &WayPointsCSharp::WPindexPointer)
        .field("hit", &WayPointsCSharp::hit)
        .field("slowingForSignal", &WayPointsCSharp::slowingForSignal)
        .method("loadTargets", &WayPointsCSharp::loadTargets)
        .method("Stop", &WayPointsCSharp::Stop);
}

void WayPointsCSharp::start() {
    functionState = 0;
}

void WayPointsCSharp::update() {
    obstacleRays();
    // slowDown goes back to state 0 only after this test has passed, so the car moves once per
    // frame.
    if (functionState == 0) accelerate();
    if (functionState == 1) slowDown();
    // With an empty route or an index outside it, the last `waypoint` stays in use.
    if (WPindexPointer >= 0 && WPindexPointer < static_cast<int>(waypoints.size()))
        waypoint = waypoints[WPindexPointer];
}

void WayPointsCSharp::obstacleRays() {
    rt::Vec3 position = transform().position();
    rt::Vec3 ahead = transform().forward();
    const float shifts[] = {0.6f, 0.0f, -0.6f};
    bool obstacle = false, thirdHit = false;
    for (int i = 0; i < 3; ++i) {
        rt::Ray ray{position + rt::Vec3{shifts[i], 0.5f, 0}, ahead};
        rt::RaycastHit h;
        if (!world().physics().raycast(ray, kRayLength, h)) continue;
        hit = h;
        // A third-ray hit on something untagged only blocks the return to state 0: a slowing car
        // keeps slowing, an accelerating one carries on.
        thirdHit |= i == 2;
        if (h.object && (h.object->compareTag(tag::kHardle) || h.object->compareTag(tag::kTruck))) {
            functionState = 1;
            obstacle = true;
        }
    }
    // An obstacle seen by any ray keeps the car slowing; so does a signal until the car has stopped.
    if (!thirdHit && !obstacle && !slowingForSignal) functionState = 0;
}

void WayPointsCSharp::moveOn() {
    transform().translate(rt::Vec3::forward() * (currentSpeed * world().clock().deltaTime()));
}

void WayPointsCSharp::accelerate() {
    if (rt::SceneObject* w = waypoint.get(); w && smoothRotation) {
        rt::Quat look = rt::Quat::lookRotation(w->position() - transform().position());
        transform().setRotation(
            rt::slerp(transform().rotation(), look, rotationDamping * world().clock().deltaTime()));
    }
    // Per frame, not per second: the car's pull depends on the frame rate, as it always has.
    currentSpeed += accel * accel;
    moveOn();
    // The cap comes after the move. With accel 0.8 a frame adds 0.64, so at a limit of 10 the car
    // moves at 10.64 and is then cut back to 10.
    if (currentSpeed >= speedLimit) currentSpeed = speedLimit;
}

void WayPointsCSharp::slowDown() {
    // A share per frame, whatever the frame's length: from 10 at inertia 0.9, the speed first
    // falls below 1 on the 22nd frame.
    currentSpeed *= inertia;
    moveOn();
    if (currentSpeed <= minSpeed) {
        currentSpeed = 0;
        // If an obstacle is still ahead, the next frame's rays set state 1 again before accelerate
        // can run, so the car stays put.
        functionState = 0;
        slowingForSignal = false;
    }
}

// One step of slowing that leaves the state alone; a caller has to repeat it to bring the car to
// rest.
void WayPointsCSharp::Stop() {
    currentSpeed *= inertia;
    moveOn();
    if (currentSpeed <= minSpeed) currentSpeed = 0;
}

// Fills the slots `waypoints` already has and adds none, so its size must be set beforehand. With
// too few children, the slots already filled keep their new points and the rest stay as they were.
void WayPointsCSharp::loadTargets() {
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (static_cast<int>(i) >= targetPoints->childCount()) {
            log().error("WayPointsCSharp: \"" + targetPoints->path() +
                        "\" has fewer children than the route's " + std::to_string(waypoints.size()) +
                        " points");
            return;
        }
        waypoints[i] = rt::Ref<rt::SceneObject>(targetPoints->child(static_cast<int>(i)));
    }
}

void WayPointsCSharp::onTriggerEnter(rt::Collider& other) {
    if (!other.object().compareTag(tag::kSignal)) return;
    functionState = 1;
    slowingForSignal = true;
    // Wraps round so that the route loops: with 4 points, index 3 is followed by 0. The check
    // keeps an empty route from a remainder by zero.
    if (!waypoints.empty()) WPindexPointer = (WPindexPointer + 1) % static_cast<int>(waypoints.size());
}

}  // namespace game
