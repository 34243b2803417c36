// A scripted car on a route: it speeds up towards its speed limit while turning towards the current route
// point, and slows down for obstacles tagged "Hardle" or "Truck" seen by its three short rays ahead and
// for "signal" zones, each of which also makes the next route point current.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class WayPointsCSharp final : public rt::Component {
    RT_CLASS(WayPointsCSharp)
public:
    static constexpr float kRayLength = 5;
    static void describe(rt::Describer<WayPointsCSharp>& d);

    float accel = 0.8f;
    float inertia = 0.9f;   // speed kept per frame while slowing
    float speedLimit = 10;  // units per second
    float minSpeed = 1;     // units per second
    float rotationDamping = 6;
    bool smoothRotation = true;
    rt::Ref<rt::SceneObject> targetPoints;
    std::vector<rt::Ref<rt::SceneObject>> waypoints;
    float currentSpeed = 0;
    int functionState = 0;  // 0 accelerating, 1 slowing
    rt::Ref<rt::SceneObject> waypoint;
    int WPindexPointer = 0;
    rt::RaycastHit hit;

    void loadTargets();
    void Stop();

    void start() override;
    void update() override;
    void onTriggerEnter(rt::Collider& other) override;

private:
    void obstacleRays();
    void accelerate();
    void slowDown();
    void moveOn();
    bool slowingForSignal = false;  // a signal's slow-down runs until the car has stopped
};

}  // namespace game
