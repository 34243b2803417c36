#include "level/autopilot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "level/game_manager.h"
#include "platform/drive/driving_controls.h"
#include "platform/drive/traffic_car.h"
#include "platform/drive/traffic_system.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"

namespace game {

namespace {

constexpr rt::Key kKeys[] = {rt::Key::Up, rt::Key::Down};
constexpr float kStuckSeconds = 3;  // standing while it wants to go: it backs off
constexpr float kReverseSeconds = 1.5f;
constexpr float kReverseSpeed = 1.5f;    // m/s
constexpr float kBayStop = 1.0f;         // metres short of the bay's middle at which it has stopped
constexpr float kPredictSeconds = 2.5f;  // how far ahead it predicts where cars will be
constexpr float kClearance = 3.2f;       // metres between two cars' middles that it keeps
constexpr float kLaneHalf = 2.4f;        // a car this near the route is in its lane
constexpr float kPassMargin = 0.01f;     // metres the search keeps beyond the lane, against rounding
constexpr float kSight = 60;             // metres within which it watches traffic
constexpr size_t kAheadPoints = static_cast<size_t>(kSight) + 1;  // a metre apart
constexpr size_t kRunPoints = 8;    // points of the route ahead bounded together
constexpr float kReportAfter = 10;  // seconds standing before it says in the log what holds it up
// Getting out of a wedge.
constexpr float kDetourSpeed = 5;       // m/s while it is off the route's line
constexpr float kDetourTaper = 10;      // metres over which it eases back onto the route
constexpr float kPastObstacle = 14;     // metres past where it stuck that it keeps aside: its length and more
constexpr float kPastCar = 10;          // the same past a car that blocks it
constexpr float kSamePlace = 8;         // stuck again this near: the last way round did not work
constexpr float kDeadlockSeconds = 4;   // standing behind a car that stands and waits for nothing, or for it
constexpr float kPassClearance = 3.4f;  // metres between its middle and that car's as it goes past
// Ways round what it cannot see, tried in turn: through the other lane, along the kerb, wider.
constexpr float kBlindOffsets[] = {3.5f, -1.5f, 5.0f};

// The distance on the ground compared with `reach`, as std::hypot would measure it: the squares answer
// at once but in a sliver round the edge, where hypot itself decides. -1 nearer, 0 level, 1 further.
int compareFlat(rt::Vec3 a, rt::Vec3 b, float reach) {
    float dx = a.x - b.x, dz = a.z - b.z, sqr = dx * dx + dz * dz;
    if (sqr < reach * reach * 0.998f) return -1;
    if (sqr > reach * reach * 1.002f) return 1;
    float d = std::hypot(dx, dz);
    return d < reach ? -1 : d > reach ? 1 : 0;
}

rt::Vec3 leftOf(rt::Vec3 direction) {
    return {-direction.z, 0, direction.x};
}

const char* whatItDoes(rt::Waiting waiting) {
    static constexpr const char* kWhy[] = {"drives", "waits at a light", "waits behind a car",
                                           "gives way to the ambulance", "waits for the junction"};
    return kWhy[static_cast<int>(waiting)];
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

// Keys still held would stay pressed in the shared input once update() no longer runs.
void Autopilot::onDisable() {
    releaseAll();
    state = "Idle";
}

// Passes on changes only, so a key wanted for many frames is pressed once and released once. The
// key must be one of the four in kKeys, as the search ends only on a match.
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
    if (rt::VehicleController* vehicle = steered_.get()) vehicle->holdSteering(std::nullopt);
    steered_ = nullptr;
}

// Looks the components up afresh for each update, so no pointer to them is kept between frames.
// False means that out must not be used.
bool Autopilot::findVehicle(Vehicle& out) const {
    GameManager* manager = GameManager::instance.get();
    rt::SceneObject* vehicle = manager ? manager->Vehicle.get() : nullptr;
    if (!vehicle) return false;
    out.controller = vehicle->getComponent<rt::VehicleController>();
    out.body = vehicle->getComponent<rt::Rigidbody>();
    return out.controller && out.body;
}

// A path needs two points to have a direction. The pointer belongs to the route component and is
// used within one update() only.
const RoutePath* Autopilot::route() const {
    GameManager* manager = GameManager::instance.get();
    rt::SceneObject* group = manager ? manager->m_targetThingParent.get() : nullptr;
    auto* mission = group ? group->getComponent<MissionRoute>() : nullptr;
    return mission && mission->path.points.size() >= 2 ? &mission->path : nullptr;
}

bool Autopilot::pickedUp() const {
    // The accident marker goes off when the casualty is taken on board.
    rt::SceneObject* marker = GameManager::instance->accidentMarker().get();
    return marker && !marker->activeSelf();
}

float Autopilot::speedForBends(const RoutePath& path, float v) const {
    float limit = cruiseSpeed;
    float horizon = v * v / (2 * braking) + 20;
    size_t behindHint = 0, aheadHint = 0;
    for (float ahead = 0; ahead <= horizon; ahead += 3) {
        float at = progress + ahead;
        if (at > path.length()) break;
        rt::Vec3 before = path.directionAt(at - 3, behindHint), after = path.directionAt(at + 3, aheadHint);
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
    // Written through plain pointers: the points stored would otherwise make the compiler read the
    // path's sizes again at every point.
    ahead_.resize(kAheadPoints);
    rt::Vec3* out = ahead_.data();
    const rt::Vec3* points = path.points.data();
    const float* distances = path.distances.data();
    const size_t count = path.points.size();
    size_t i = std::upper_bound(distances, distances + path.distances.size(), progress) - distances;
    for (size_t k = 0; k < kAheadPoints; ++k) {
        float at = progress + static_cast<float>(k);
        while (i < count && distances[i] < at) ++i;
        if (i == 0 || i >= count) {
            out[k] = i == 0 ? points[0] : points[count - 1];
            continue;
        }
        float span = distances[i] - distances[i - 1];
        out[k] = rt::lerp(points[i - 1], points[i], span > 0 ? (at - distances[i - 1]) / span : 0);
    }
    shiftAhead(path);
    auto aheadAt = [&](float d) {
        return ahead_[std::min(static_cast<size_t>(std::max(d, 0.0f)), ahead_.size() - 1)];
    };
    // The route ahead in runs of points, each with its bounds on the ground a lane wider: a car outside
    // a run's bounds is in the lane of none of its points, and the search passes over the run.
    runs_.clear();
    const float reach = kLaneHalf + kPassMargin;
    for (size_t k = 0; k < ahead_.size(); k += kRunPoints) {
        size_t end = std::min(k + kRunPoints, ahead_.size());
        Run run{ahead_[k].x, ahead_[k].x, ahead_[k].z, ahead_[k].z, k, end};
        for (size_t j = k + 1; j < end; ++j) {
            run.minX = std::min(run.minX, ahead_[j].x), run.maxX = std::max(run.maxX, ahead_[j].x);
            run.minZ = std::min(run.minZ, ahead_[j].z), run.maxZ = std::max(run.maxZ, ahead_[j].z);
        }
        run.minX -= reach, run.maxX += reach, run.minZ -= reach, run.maxZ += reach;
        runs_.push_back(run);
    }
    float limit = cruiseSpeed;
    holdUp_ = nullptr;
    const rt::Vec3 me = ahead_.front();
    for (const auto& ref : traffic->cars()) {
        const rt::TrafficCar* car = ref.get();
        if (!car) continue;
        rt::Vec3 at = car->object().position();
        if (compareFlat(at, me, kSight) > 0) continue;
        rt::Vec3 heading = car->transform().forward();
        // The car ahead in its lane: keep a gap that grows with the speed difference.
        size_t nearest = 0;
        float nearestSqr = 1e18f;
        for (const Run& run : runs_) {
            if (at.x < run.minX || at.x > run.maxX || at.z < run.minZ || at.z > run.maxZ) continue;
            for (size_t k = run.first; k < run.end; ++k) {
                float dx = ahead_[k].x - at.x, dz = ahead_[k].z - at.z;
                if (dx * dx + dz * dz < nearestSqr) nearestSqr = dx * dx + dz * dz, nearest = k;
            }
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
            if (compareFlat(mine, its, kClearance) < 0) {
                float slow = v * std::clamp((t - 1.0f) / 1.5f, 0.0f, 1.0f);
                if (slow < limit) limit = slow, holdUp_ = ref;
                break;
            }
        }
    }
    return limit;
}

void Autopilot::reportHoldUp(bool standing, float dt) {
    standingFor_ = standing ? standingFor_ + dt : 0;
    if (standingFor_ < kReportAfter || reported_) {
        if (!standing) reported_ = false;
        return;
    }
    reported_ = true;
    std::string who = "nothing it can see";
    if (const rt::TrafficCar* car = holdUp_.get())
        who = "\"" + car->object().name() + "\", which " + whatItDoes(car->waiting);
    log().info("Autopilot: standing for " + std::to_string(static_cast<int>(kReportAfter)) + " s at " +
               std::to_string(static_cast<int>(progress)) + " m, held up by " + who);
}

float Autopilot::sidewaysAt(float along) const {
    if (detour_.until < 0) return 0;
    float past = along - detour_.until;
    return detour_.offset * (past <= 0 ? 1 : std::max(0.0f, 1 - past / kDetourTaper));
}

rt::Vec3 Autopilot::onDetour(const RoutePath& path, float along) const {
    rt::Vec3 p = path.pointAt(along);
    float side = sidewaysAt(along);
    return side == 0 ? p : p + leftOf(path.directionAt(along)) * side;
}

void Autopilot::shiftAhead(const RoutePath& path) {
    // While it goes round, the traffic is measured against the way it takes: the car it passes is no
    // longer ahead, one coming the other way is.
    if (detour_.until < 0) return;
    for (size_t k = 0; k < ahead_.size(); ++k) ahead_[k] = onDetour(path, progress + static_cast<float>(k));
}

void Autopilot::goRound(float offset, float until, const std::string& why) {
    detour_ = {offset, until};
    log().info("Autopilot: " + why + "; going round on the " + (offset > 0 ? "left" : "right"));
}

void Autopilot::watchForDeadlock(const RoutePath& path, bool standing, float dt) {
    // A car that stands in its way and waits for nothing (or for the ambulance) would hold it for ever.
    const rt::TrafficCar* car = holdUp_.get();
    bool waitsForNobody = car && car->speed < 0.3f &&
                          (car->waiting == rt::Waiting::Nothing || car->waiting == rt::Waiting::Player);
    deadlockFor_ = standing && waitsForNobody && detour_.until < 0 ? deadlockFor_ + dt : 0;
    if (deadlockFor_ < kDeadlockSeconds) return;
    deadlockFor_ = 0;
    rt::Vec3 at = car->object().position();
    float along = path.nearest(at, progress, progress + kSight);
    float beside = rt::dot(at - path.pointAt(along), leftOf(path.directionAt(along)));
    // Past it on the side with more room: the other lane for a car in its own, away from one beside it.
    float offset = std::clamp(beside < 0.5f ? beside + kPassClearance : beside - kPassClearance, -2.0f, 5.0f);
    goRound(offset, along + kPastCar,
            "held up at " + std::to_string(static_cast<int>(progress)) + " m by \"" + car->object().name() +
                "\", which " + whatItDoes(car->waiting));
}

void Autopilot::steer(rt::VehicleController& vehicle, float wanted) {
    if (rt::VehicleController* before = steered_.get(); before && before != &vehicle)
        before->holdSteering(std::nullopt);
    steered_ = rt::Ref<rt::VehicleController>(vehicle);
    vehicle.holdSteering(wanted);
}

// Leaves a band in which it coasts: for a wanted 10 m/s it accelerates below 9.7 and brakes above
// 11, so the two keys are never held together.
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
        stuckFor_ = reverseFor_ = deadlockFor_ = 0;
        detour_ = {};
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
    rt::Vec3 goal = onDetour(*path, std::min(progress + lookAhead, path->length()));
    rt::Vec3 local = t.inverseTransformPoint(goal);
    float reach = std::max(std::hypot(local.x, local.z), 1.0f);
    float alpha = std::atan2(local.x, local.z);
    float angle = std::atan(2 * std::sin(alpha) / reach * vehicle.wheelBase()) * rt::kRadToDeg;
    float wanted = std::clamp(angle / std::max(vehicle.lock(), 1.0f), -1.0f, 1.0f);

    targetSpeed = std::min(speedForBends(*path, std::fabs(speed)), speedForTraffic(*path, std::fabs(speed)));
    if (toBay)
        targetSpeed = std::min(targetSpeed, std::sqrt(2 * bayApproach * std::max(toEnd - kBayStop, 0.0f)));
    if (detour_.until >= 0 && progress > detour_.until + kDetourTaper) detour_ = {};
    if (detour_.until >= 0) targetSpeed = std::min(targetSpeed, kDetourSpeed);

    bool drivable = vehicle.controls && vehicle.controls->visible();
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        state = "Reversing";
        // Backing blind, at a walking pace: the nose swings towards its way on.
        key(rt::Key::Up, false);
        key(rt::Key::Down, speed > -kReverseSpeed);
        steer(vehicle, -wanted);
        return;
    }
    if (drivable && targetSpeed > 2 && std::fabs(speed) < 0.3f)
        stuckFor_ += dt;
    else
        stuckFor_ = 0;
    bool standing = drivable && std::fabs(speed) < 0.3f;
    reportHoldUp(standing, dt);
    watchForDeadlock(*path, standing, dt);
    if (stuckFor_ > kStuckSeconds) {
        stuckFor_ = 0;
        reverseFor_ = kReverseSeconds;
        // Stuck again about where it last went round: that way did not work, the next one is tried.
        attempts_ = std::fabs(progress - wedgedAt_) < kSamePlace ? attempts_ + 1 : 0;
        wedgedAt_ = progress;
        goRound(kBlindOffsets[attempts_ % std::size(kBlindOffsets)], progress + kPastObstacle,
                "stuck at " + std::to_string(static_cast<int>(progress)) + " m; backing off");
    }
    state = detour_.until >= 0 ? "Going round" : "Driving";
    steer(vehicle, wanted);
    drive(speed, targetSpeed);
}

}  // namespace game
