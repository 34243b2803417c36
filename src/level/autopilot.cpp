#include "level/autopilot.h"

#include <algorithm>
#include <cmath>

#include "level/game_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/drive/traffic_car.h"
#include "platform/drive/traffic_system.h"
#include "platform/drive/driving_controls.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/world.h"

namespace game {

namespace {

constexpr rt::Key kKeys[] = {rt::Key::Up, rt::Key::Down, rt::Key::Left, rt::Key::Right};
constexpr float kSteerBand = 0.03f;  // how near the eased steering may be before it lets go
constexpr float kStuckSeconds = 3;   // standing while it wants to go: it backs off
constexpr float kReverseSeconds = 1.5f;
constexpr float kBayStop = 1.0f;         // metres short of the bay's middle at which it has stopped
constexpr float kPredictSeconds = 2.5f;  // how far ahead it predicts where cars will be
constexpr float kClearance = 3.2f;       // metres between two cars' middles that it keeps
constexpr float kLaneHalf = 2.4f;        // a car this near the route is in its lane
constexpr float kSight = 60;             // metres within which it watches traffic
constexpr float kReportAfter = 10;       // seconds standing before it says in the log what holds it up

float flatDistance(rt::Vec3 a, rt::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void Autopilot::describe(rt::Describer<Autopilot>& d) {
    d.base<rt::Component>()
        .field("cruiseSpeed", &Autopilot::cruiseSpeed)
        .field("cornerGrip", &Autopilot::cornerGrip)
        .field("braking", &Autopilot::braking)
        .field("bayApproach", &Autopilot::bayApproach)
        .field("followGap", &Autopilot::followGap)
        .field("state", &Autopilot::state)
        .field("progress", &Autopilot::progress)
        .field("targetSpeed", &Autopilot::targetSpeed);
}

void Autopilot::onEnable() {
    log().info("Autopilot on");
}

void Autopilot::onDisable() {
    releaseAll();
    state = "Idle";
}

void Autopilot::key(rt::Key k, bool down) {
    int i = 0;
    while (kKeys[i] != k) ++i;
    if (held_[i] == down) return;
    held_[i] = down;
    if (down)
        world().input().press(k);
    else
        world().input().release(k);
}

void Autopilot::releaseAll() {
    for (rt::Key k : kKeys) key(k, false);
}

bool Autopilot::findVehicle(Vehicle& out) const {
    GameManager* manager = GameManager::instance.get();
    rt::SceneObject* vehicle = manager ? manager->Vehicle.get() : nullptr;
    if (!vehicle) return false;
    out.controller = vehicle->getComponent<rt::VehicleController>();
    out.body = vehicle->getComponent<rt::Rigidbody>();
    return out.controller && out.body;
}

const RoutePath* Autopilot::route() const {
    GameManager* manager = GameManager::instance.get();
    rt::SceneObject* group = manager ? manager->m_targetThingParent.get() : nullptr;
    auto* mission = group ? group->getComponent<MissionRoute>() : nullptr;
    return mission && mission->path.points.size() >= 2 ? &mission->path : nullptr;
}

bool Autopilot::pickedUp() const {
    // The accident marker (the group's second thing) goes off when the casualty is taken on board.
    const auto& things = GameManager::instance->m_targetThings;
    return things.size() > 1 && things[1] && !things[1]->activeSelf();
}

float Autopilot::speedForBends(const RoutePath& path, float v) const {
    float limit = cruiseSpeed;
    float horizon = v * v / (2 * braking) + 20;
    for (float ahead = 0; ahead <= horizon; ahead += 3) {
        float at = progress + ahead;
        if (at > path.length()) break;
        rt::Vec3 before = path.directionAt(at - 3), after = path.directionAt(at + 3);
        float turn = std::acos(std::clamp(rt::dot(before, after), -1.0f, 1.0f));  // radians over 6 m
        float curvature = turn / 6;
        if (curvature < 1e-3f) continue;
        float inBend = std::sqrt(cornerGrip / curvature);
        limit = std::min(limit, std::sqrt(inBend * inBend + 2 * braking * ahead));
    }
    return limit;
}

float Autopilot::speedForTraffic(const RoutePath& path, float v) {
    if (!searchedTraffic_) {
        traffic_ = world().findObjectOfType<rt::TrafficSystem>();
        searchedTraffic_ = true;
    }
    rt::TrafficSystem* traffic = traffic_.get();
    if (!traffic) return cruiseSpeed;
    // The route ahead, a metre a point: every car is measured against it without searching the path.
    ahead_.clear();
    size_t i =
        std::upper_bound(path.distances.begin(), path.distances.end(), progress) - path.distances.begin();
    for (float d = 0; d <= kSight; d += 1) {
        float at = progress + d;
        while (i < path.points.size() && path.distances[i] < at) ++i;
        if (i == 0 || i >= path.points.size()) {
            ahead_.push_back(i == 0 ? path.points.front() : path.points.back());
            continue;
        }
        float span = path.distances[i] - path.distances[i - 1];
        ahead_.push_back(
            rt::lerp(path.points[i - 1], path.points[i], span > 0 ? (at - path.distances[i - 1]) / span : 0));
    }
    auto aheadAt = [&](float d) {
        return ahead_[std::min(static_cast<size_t>(std::max(d, 0.0f)), ahead_.size() - 1)];
    };
    float limit = cruiseSpeed;
    holdUp_ = nullptr;
    const rt::Vec3 me = ahead_.front();
    for (const auto& ref : traffic->cars()) {
        const rt::TrafficCar* car = ref.get();
        if (!car) continue;
        rt::Vec3 at = car->object().position();
        if (flatDistance(at, me) > kSight) continue;
        rt::Vec3 heading = car->transform().forward();
        // The car ahead in its lane: keep a gap that grows with the speed difference.
        size_t nearest = 0;
        float nearestSqr = 1e18f;
        for (size_t k = 0; k < ahead_.size(); ++k) {
            float dx = ahead_[k].x - at.x, dz = ahead_[k].z - at.z;
            if (dx * dx + dz * dz < nearestSqr) nearestSqr = dx * dx + dz * dz, nearest = k;
        }
        if (nearest > 0 && nearestSqr < kLaneHalf * kLaneHalf) {
            float along = static_cast<float>(nearest);
            float gap = along - followGap;
            float itsSpeed =
                std::max(0.0f, car->speed * rt::dot(heading, path.directionAt(progress + along)));
            float keep = itsSpeed + std::sqrt(2 * braking * std::max(gap, 0.0f)) * 0.6f;
            if (keep < limit) limit = keep, holdUp_ = ref;
            continue;
        }
        // A car that will cross the route: where both will be over the next seconds.
        for (float t = 0.25f; t <= kPredictSeconds; t += 0.25f) {
            rt::Vec3 mine = aheadAt(std::max(v, 4.0f) * t);
            rt::Vec3 its = at + heading * (car->speed * t);
            if (flatDistance(mine, its) < kClearance) {
                float slow = v * std::clamp((t - 1.0f) / 1.5f, 0.0f, 1.0f);
                if (slow < limit) limit = slow, holdUp_ = ref;
                break;
            }
        }
    }
    return limit;
}

void Autopilot::reportHoldUp(bool standing, float dt) {
    static constexpr const char* kWhy[] = {"drives", "waits at a light", "waits behind a car",
                                           "gives way to the ambulance", "waits for the junction"};
    standingFor_ = standing ? standingFor_ + dt : 0;
    if (standingFor_ < kReportAfter || reported_) {
        if (!standing) reported_ = false;
        return;
    }
    reported_ = true;
    std::string who = "nothing it can see";
    if (const rt::TrafficCar* car = holdUp_.get())
        who = "\"" + car->object().name() + "\", which " + kWhy[static_cast<int>(car->waiting)];
    log().info("Autopilot: standing for " + std::to_string(static_cast<int>(kReportAfter)) + " s at " +
               std::to_string(static_cast<int>(progress)) + " m, held up by " + who);
}

void Autopilot::steer(const rt::VehicleController& vehicle, float wanted) {
    float now = vehicle.steering();
    key(rt::Key::Right, wanted > now + kSteerBand);
    key(rt::Key::Left, wanted < now - kSteerBand);
}

void Autopilot::drive(float speed, float wanted) {
    bool faster = speed < wanted - 0.3f;
    bool brake = speed > wanted + 1.0f && speed > 1.0f;  // braking below that would reverse
    key(rt::Key::Up, faster);
    key(rt::Key::Down, brake);
}

void Autopilot::update() {
    Vehicle v;
    const RoutePath* path = route();
    if (!findVehicle(v) || !path) {
        releaseAll();
        state = "Idle";
        return;
    }
    rt::VehicleController& vehicle = *v.controller;
    if (v.body->isKinematic) {
        releaseAll();
        state = "Parked";
        stuckFor_ = reverseFor_ = 0;
        return;
    }
    float dt = world().clock().deltaTime();
    const rt::Transform& t = vehicle.transform();
    float speed = vehicle.forwardSpeed();
    progress = path->nearest(t.position(), progress - 10, progress + 30);

    // Before the pick-up the route's end is the casualty, whom it drives over; afterwards the bay.
    bool toBay = pickedUp();
    float end = toBay ? path->length() : path->accident + 6;
    float toEnd = end - progress;
    if (toBay && toEnd < kBayStop + 1 && std::fabs(speed) < 0.5f) {
        releaseAll();
        state = "In bay";
        return;
    }

    float lookAhead = std::clamp(4 + 0.5f * std::fabs(speed), 5.0f, 20.0f);
    rt::Vec3 goal = path->pointAt(std::min(progress + lookAhead, path->length()));
    rt::Vec3 local = t.inverseTransformPoint(goal);
    float reach = std::max(std::hypot(local.x, local.z), 1.0f);
    float alpha = std::atan2(local.x, local.z);
    float wheelBase = 3.4f;
    if (vehicle.wheels.size() >= 2) {
        float front = -1e9f, back = 1e9f;
        for (const rt::Wheel& w : vehicle.wheels)
            front = std::max(front, w.mount.z), back = std::min(back, w.mount.z);
        wheelBase = std::max(front - back, 1.0f);
    }
    float angle = std::atan(2 * std::sin(alpha) / reach * wheelBase) * rt::kRadToDeg;
    float lock = rt::lerp(vehicle.maxSteerAngle, vehicle.highSpeedSteerAngle,
                          rt::clamp01(std::fabs(speed) * 3.6f / std::max(vehicle.maxSpeed, 1.0f)));
    float wanted = std::clamp(angle / std::max(lock, 1.0f), -1.0f, 1.0f);

    targetSpeed = std::min(speedForBends(*path, std::fabs(speed)), speedForTraffic(*path, std::fabs(speed)));
    if (toBay)
        targetSpeed = std::min(targetSpeed, std::sqrt(2 * bayApproach * std::max(toEnd - kBayStop, 0.0f)));

    bool drivable = vehicle.controls && vehicle.controls->visible();
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        state = "Reversing";
        key(rt::Key::Up, false);
        key(rt::Key::Down, true);
        steer(vehicle, -wanted);
        return;
    }
    if (drivable && targetSpeed > 2 && std::fabs(speed) < 0.3f)
        stuckFor_ += dt;
    else
        stuckFor_ = 0;
    reportHoldUp(drivable && std::fabs(speed) < 0.3f, dt);
    if (stuckFor_ > kStuckSeconds) {
        stuckFor_ = 0;
        reverseFor_ = kReverseSeconds;
        log().info("Autopilot: stuck at " + std::to_string(static_cast<int>(progress)) + " m; backing off");
    }
    state = "Driving";
    steer(vehicle, wanted);
    drive(speed, targetSpeed);
}

}  // namespace game
