// Autopilot: drives the player's ambulance through the level as a driver would — no teleporting, no
// physics shortcuts. It works the pedals with the keys a player uses (accelerate, brake) and turns the
// steering wheel with its own hands: the lock it wants, which the wheels follow as they follow a stick,
// where all-or-nothing steering keys would only swing about it. It follows the level's route along the
// roads to the casualty and on to the hospital bay, steering towards a point ahead on the route,
// slowing for bends, for the car ahead and for cars about to cross its way, and stopping in the bay
// until the bar is full. Off (disabled) unless a script or the demo switches it on.
#pragma once

#include <string>
#include <vector>

#include "level/route_path.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/ref.h"

namespace rt {
class Rigidbody;
class TrafficCar;
class TrafficSystem;
class VehicleController;
}  // namespace rt

namespace game {

class Autopilot final : public rt::Component {
    RT_CLASS(Autopilot)
public:
    static void describe(rt::Describer<Autopilot>& d);

    float cruiseSpeed = 17;    // m/s on a clear straight
    float cornerGrip = 3.6f;   // m/s² of sideways acceleration it allows itself in a bend
    float braking = 4;         // m/s² it plans to slow down with
    float bayApproach = 2.2f;  // m/s² it stops in the bay with
    float followGap = 8;       // metres it keeps behind the car ahead when standing

    // What it is doing, for scripts and the log: "Idle", "Driving", "Parked", "In bay", "Reversing",
    // "Going round".
    std::string state = "Idle";
    float progress = 0;     // metres along the route
    float targetSpeed = 0;  // m/s it aims for this frame

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Vehicle {
        rt::VehicleController* controller;
        rt::Rigidbody* body;
    };
    bool findVehicle(Vehicle& out) const;
    const RoutePath* route() const;
    bool pickedUp() const;
    float speedForBends(const RoutePath& path, float v) const;
    float speedForTraffic(const RoutePath& path, float v);
    void steer(rt::VehicleController& vehicle, float wanted);
    void drive(float speed, float wanted);
    void key(rt::Key k, bool down);
    void releaseAll();
    void reportHoldUp(bool standing, float dt);
    // Getting out of a wedge: the way ahead is taken sideways, round what blocks the lane, up to `until`
    // metres along the route, and eases back onto the route after it.
    float sidewaysAt(float along) const;
    rt::Vec3 onDetour(const RoutePath& path, float along) const;
    void shiftAhead(const RoutePath& path);
    void goRound(float offset, float until, const std::string& why);
    void watchForDeadlock(const RoutePath& path, bool standing, float dt);

    bool held_[2] = {false, false};           // up, down
    rt::Ref<rt::VehicleController> steered_;  // the vehicle whose wheel it holds
    rt::Ref<rt::TrafficSystem> traffic_;
    std::vector<rt::Vec3> ahead_;  // the route from where it is, a metre a point
    struct Run {
        float minX, maxX, minZ, maxZ;  // on the ground, a lane wider than its points
        size_t first, end;
    };
    std::vector<Run> runs_;           // ahead_ in runs, each with its bounds
    rt::Ref<rt::TrafficCar> holdUp_;  // the car that sets its speed this frame, if one does
    float standingFor_ = 0;
    bool reported_ = false;
    bool searchedTraffic_ = false;
    float stuckFor_ = 0;
    float reverseFor_ = 0;
    struct Detour {
        float offset = 0;  // metres to the left of the route (right when negative)
        float until = -1;  // along the route; none when negative
    };
    Detour detour_;
    float wedgedAt_ = -1e9f;  // where along the route it last had to go round
    int attempts_ = 0;        // how often in a row at about that place
    float deadlockFor_ = 0;   // standing behind a car that stands and waits for nothing or for it
};

}  // namespace game
