#include "platform/drive/vehicle_controller.h"

#include <cmath>

#include "platform/drive/vehicle_sounds.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
constexpr float kLateralStiffness = 0.6f;  // share of a wheel's sideways slip its tyre takes out per step
constexpr float kRolling = 3;              // newtons per m/s per wheel
constexpr float kHoldSpeed = 0.7f;         // m/s under which an idle vehicle holds itself still
constexpr float kEngineBrakeFade = 2;      // m/s under which engine braking fades out
constexpr float kPinnedSpeed = 0.5f;       // m/s: pushing slower than this, it is pinned
constexpr float kFreeSpeed = 1.5f;         // m/s: moving faster than this, it is free again
constexpr float kPinnedYawGain = 12;       // how firmly a pinned vehicle turns as it is steered
constexpr float kPinnedSteerEase = 0.85f;  // share of the push a pinned vehicle eases at full lock
constexpr float kPinnedTurn = 50;          // degrees a pinned vehicle turns before it drives off
constexpr float kBelowWorld = 5;           // metres under the lowest static collider
constexpr float kAirLevel = 3;             // how firmly it levels itself in the air
constexpr float kRightingAfter = 2;        // seconds on its side before it is set back on its wheels
constexpr float kGearTops[] = {0.2f, 0.38f, 0.58f, 0.8f, 1.0f};

float moveTowards(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

}  // namespace

void VehicleController::describe(Describer<VehicleController>& d) {
    d.base<Component>()
        .field("controls", &VehicleController::controls)
        .field("maxSpeed", &VehicleController::maxSpeed)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("engineForce", &VehicleController::engineForce)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("handbrakeForce", &VehicleController::handbrakeForce)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("steerReturnSpeed", &VehicleController::steerReturnSpeed)
        .field("keyCornering", &VehicleController::keyCornering)
        .property("crashes", &VehicleController::crashes)
        .property("lastCrashSpeed", &VehicleController::lastCrashSpeed)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("suspensionDistance", &VehicleController::suspensionDistance)
        .field("suspensionSpring", &VehicleController::suspensionSpring)
        .field("suspensionDamper", &VehicleController::suspensionDamper)
        .field("tyreGrip", &VehicleController::tyreGrip)
        .field("handbrakeGrip", &VehicleController::handbrakeGrip)
        .field("antiRoll", &VehicleController::antiRoll)
        .field("downforce", &VehicleController::downforce)
        .field("yawDamping", &VehicleController::yawDamping)
        .field("centerOfMassHeight", &VehicleController::centerOfMassHeight)
        .field("originHeight", &VehicleController::originHeight)
        .field("engineBraking", &VehicleController::engineBraking)
        .field("airDrag", &VehicleController::airDrag)
        .field("pinnedGrip", &VehicleController::pinnedGrip)
        .field("pinnedTurnRate", &VehicleController::pinnedTurnRate)
        .field("crashSpeed", &VehicleController::crashSpeed)
        .property("speed", &VehicleController::speed)
        .property("forwardSpeed", &VehicleController::forwardSpeed)
        .property("gear", &VehicleController::gear)
        .property("steer", &VehicleController::steerInput)
        .property("rpmShare", &VehicleController::rpmShare)
        .property("steering", &VehicleController::steering)
        .property("groundedWheels", &VehicleController::groundedWheels)
        .property("belowWorld", &VehicleController::belowWorld)
        .property("pinned", &VehicleController::pinned);
}

int VehicleController::groundedWheels() const {
    int n = 0;
    for (const Wheel& w : wheels) n += w.grounded;
    return n;
}

void VehicleController::awake() {
    body_ = Ref<Rigidbody>(getComponent<Rigidbody>());
    VehicleSounds& sounds = VehicleSounds::create(*this);
    sounds_ = Ref<VehicleSounds>(sounds);
    audio_ = Ref<SceneObject>(sounds.object());
}

void VehicleController::onEnable() {
    if (SceneObject* a = audio_.get()) a->setActive(true);
}

void VehicleController::onDisable() {
    if (SceneObject* a = audio_.get()) a->setActive(false);
}

void VehicleController::onDestroy() {
    if (SceneObject* a = audio_.get()) world().destroy(*a);
}

void VehicleController::start() {
    layOutWheels();
    if (Rigidbody* rb = body_.get()) rb->setCenterOfMass({0, centerOfMassHeight, 0});
}

void VehicleController::layOutWheels() {
    if (!wheels.empty()) return;
    Vec3 size{2, 1.5f, 4.5f}, centre{0, 1, 0};
    if (auto* box = getComponent<BoxCollider>()) size = box->size, centre = box->center;
    float mass = body_ && body_->mass > 0 ? body_->mass : 1500;
    float sag = std::min(mass * kGravity / 4 / std::max(suspensionSpring, 1.0f), suspensionDistance * 0.8f);
    float y = wheelRadius + suspensionDistance - sag - originHeight;
    float x = std::max(size.x / 2 - 0.25f, 0.3f);
    float front = centre.z + std::max(size.z / 2 - 0.9f, 0.4f);
    float back = centre.z - std::max(size.z / 2 - 0.9f, 0.4f);
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    Vec3 mounts[] = {{-x, y, front}, {x, y, front}, {-x, y, back}, {x, y, back}};
    for (int i = 0; i < 4; ++i) {
        Wheel w;
        w.mount = mounts[i];
        w.steers = i < 2;
        w.drives = w.handbrake = i >= 2;
        w.visual = Ref<SceneObject>(object().find(names[i]));
        wheels.push_back(w);
    }
}

void VehicleController::readInput() {
    if (!controls && !searchedControls_)
        controls = Ref<DrivingControls>(world().findObjectOfType<DrivingControls>(true));
    searchedControls_ = true;
    input_ = controls ? controls->read() : keyboardInput(world().input());
    if (heldSteer_ && (!controls || controls->visible())) {
        input_.steer = *heldSteer_;
        input_.steerIsLock = true;
    }
}

float VehicleController::lock() const {
    return lerp(maxSteerAngle, highSpeedSteerAngle, clamp01(std::fabs(forwardSpeed_) * kKmh / maxSpeed));
}

float VehicleController::wheelBase() const {
    float front = -1e9f, back = 1e9f;
    for (const Wheel& w : wheels) front = std::max(front, w.mount.z), back = std::min(back, w.mount.z);
    return std::max(front - back, 0.5f);
}

float VehicleController::keyReach() const {
    float degrees = std::atan2(keyCornering * wheelBase(), forwardSpeed_ * forwardSpeed_) * kRadToDeg;
    return std::min(degrees / std::max(lock(), 1.0f), 1.0f);
}

float VehicleController::nextSteer(float dt) const {
    float target = std::clamp(input_.steer, -1.0f, 1.0f);
    if (input_.steerIsLock) return moveTowards(steer_, target, steerSpeed * dt);
    // Keys are all or nothing. Held, they ask for the lock the tyres hold at this speed (with the
    // handbrake the player asks for the slide, and has the full lock); let go, the wheels come back
    // to the centre as a steering wheel pulls back, and the other key winds on only from there.
    if (!input_.handbrake) target *= keyReach();
    if (target * steer_ < 0) target = 0;
    bool back = std::fabs(target) < std::fabs(steer_);
    return moveTowards(steer_, target, (back ? steerReturnSpeed : steerSpeed) * dt);
}

void VehicleController::fixedUpdate() {
    if (!body_) body_ = Ref<Rigidbody>(getComponent<Rigidbody>());
    Rigidbody* rb = body_.get();
    if (!rb || !rb->isActiveAndEnabled()) return;
    float dt = world().clock().fixedDeltaTime();
    readInput();
    Vec3 v = rb->velocity();
    forwardSpeed_ = dot(v, transform().forward());
    speed_ = v.length() * kKmh;
    if (rb->isKinematic) {
        // Held by the game (parked, carried): the wheels rest and nothing drives.
        steer_ = 0;
        drive_ = 0;
        pinnedFor_ = 0;
        for (Wheel& w : wheels) w.grounded = false, w.compression = 0;
    } else {
        steer_ = nextSteer(dt);
        driveWheels(*rb, dt);
        stabilise(*rb, dt);
    }
    updateGear();
    checkBelowWorld();
}

void VehicleController::driveWheels(Rigidbody& rb, float dt) {
    const Transform& t = transform();
    Vec3 up = t.up(), fwd = t.forward();
    float mass = rb.mass > 0 ? rb.mass : 1;
    float share = mass / std::max<size_t>(wheels.size(), 1);
    int drivers = 0, handbrakes = 0;
    for (const Wheel& w : wheels) drivers += w.drives, handbrakes += w.handbrake;
    float lock = this->lock();

    // The brake pedal wins over the accelerator, and reverses a vehicle that stands; the accelerator
    // brakes one rolling backwards.
    float drive = input_.throttle, brake = input_.brake;
    if (brake > 0 && forwardSpeed_ < 0.5f)
        drive = -brake, brake = 0;
    else if (brake > 0)
        drive = 0;
    else if (drive > 0 && forwardSpeed_ < -0.5f)
        brake = drive, drive = 0;
    bool hold = drive == 0 && brake == 0 && std::fabs(forwardSpeed_) < kHoldSpeed;
    updatePinned(drive, dt);
    bool spinning = pinned();
    // Steering a pinned vehicle eases the push that holds it square against what stops it.
    if (spinning) drive *= 1 - kPinnedSteerEase * std::fabs(steer_);
    float top = (drive >= 0 ? maxSpeed : maxReverseSpeed) / kKmh;
    float along = drive >= 0 ? forwardSpeed_ : -forwardSpeed_;
    float pace = along / top;
    float curve = along > 0 ? std::max(0.0f, 1 - pace * pace * pace * pace) : 1.0f;
    float driveForce = drivers ? drive * engineForce * curve / drivers : 0;
    float reach = suspensionDistance + wheelRadius;

    for (Wheel& w : wheels) {
        Vec3 mount = t.transformPoint(w.mount);
        w.steerAngle = w.steers ? steer_ * lock : 0;
        RayQuery query{reach, false, &rb};
        RaycastHit hit;
        if (!world().physics().raycast({mount, -up}, query, hit)) {
            w.grounded = false;
            w.compression = 0;
            w.ground.reset();
            continue;
        }
        float x = std::clamp(reach - hit.distance, 0.0f, reach);
        float spring = suspensionSpring * x + suspensionDamper * (x - w.compression) / dt;
        spring = std::clamp(spring, 0.0f, mass * kGravity * 3);
        w.grounded = true;
        w.compression = x;
        w.contact = hit.point;
        w.ground = hit.collider;
        rb.addForceAtPosition(up * spring, mount);

        Vec3 n = hit.normal;
        Vec3 heading = Quat::axisAngle(up, w.steerAngle) * fwd;
        Vec3 f = (heading - n * dot(heading, n)).normalized();
        Vec3 s = cross(n, f);
        Vec3 pv = rb.pointVelocity(hit.point);
        float vLong = dot(pv, f), vLat = dot(pv, s);
        bool locked = w.handbrake && input_.handbrake;
        float lat = -vLat * share / dt * kLateralStiffness;
        float lon = (w.drives ? driveForce : 0) - vLong * kRolling;
        // Off the accelerator the engine holds the driven wheels back, as a car in gear does.
        float engine = w.drives && drive == 0 && drivers
                           ? engineBraking / drivers * clamp01(std::fabs(vLong) / kEngineBrakeFade)
                           : 0;
        float stop = brake * brakeForce / wheels.size() +
                     (locked && handbrakes ? handbrakeForce / handbrakes : 0) +
                     (hold ? brakeForce / wheels.size() : 0) + engine;
        if (stop > 0) lon -= std::copysign(std::min(stop, std::fabs(vLong) * share / dt), vLong);
        // Grip is shared between pushing and turning: past the limit the tyre slides.
        float grip = std::max(tyreGrip * spring, 1.0f);
        float sideGrip = locked ? grip * handbrakeGrip : grip;
        if (spinning) sideGrip *= pinnedGrip;
        float load = std::sqrt((lon / grip) * (lon / grip) + (lat / sideGrip) * (lat / sideGrip));
        if (load > 1) lon /= load, lat /= load;
        rb.addForceAtPosition(f * lon + s * lat, hit.point);
        w.spin = std::fmod(w.spin + vLong / wheelRadius * dt * kRadToDeg, 360.0f);
    }

    // Anti-roll bars: a wheel pressed in further than the one across its axle lifts that side.
    for (size_t i = 0; i < wheels.size(); ++i)
        for (size_t j = i + 1; j < wheels.size(); ++j) {
            Wheel &a = wheels[i], &b = wheels[j];
            if (std::fabs(a.mount.z - b.mount.z) > 0.05f || a.mount.x * b.mount.x >= 0) continue;
            float bar = (a.compression - b.compression) * antiRoll;
            if (a.grounded) rb.addForceAtPosition(up * bar, t.transformPoint(a.mount));
            if (b.grounded) rb.addForceAtPosition(up * -bar, t.transformPoint(b.mount));
        }
}

void VehicleController::stabilise(Rigidbody& rb, float dt) {
    Transform& t = transform();
    Vec3 up = t.up();
    float mass = rb.mass > 0 ? rb.mass : 1;
    Vec3 v = rb.velocity();
    int grounded = groundedWheels();
    rb.addForce(-up * downforce * v.sqrLength());
    rb.addForce(-v * (airDrag * v.length()));

    if (grounded >= 2 && wheels.size() >= 2) {
        // The yaw the steering asks for is kept; spin beyond it is damped, so the tail stays behind.
        float track = 0;
        for (const Wheel& w : wheels) track = std::max(track, 2 * std::fabs(w.mount.x));
        float base = wheelBase();
        // Pinned, it turns the way it is steered (backwards when reversing), as the tyres scrub it free.
        float wanted = pinned() ? steer_ * pinnedTurnRate * kDegToRad * (drive_ < 0 ? -1.0f : 1.0f)
                                : forwardSpeed_ * std::tan(steer_ * lock() * kDegToRad) / base;
        float actual = dot(rb.angularVelocity(), up);
        float inertia = mass * (base * base + track * track) / 12;
        rb.addTorque(-up * (actual - wanted) * (pinned() ? kPinnedYawGain : yawDamping) * inertia);
    } else if (grounded == 0) {
        // In the air: level out, so it lands on its wheels.
        Vec3 tilt = cross(up, Vec3::up());
        rb.addTorque((tilt * kAirLevel - rb.angularVelocity() * 0.5f) * mass);
    }

    if (up.y < 0.3f && v.length() < 1)
        upsideDown_ += dt;
    else
        upsideDown_ = 0;
    if (upsideDown_ > kRightingAfter) {
        upsideDown_ = 0;
        Vec3 f = t.forward();
        f.y = 0;
        t.setRotation(f.sqrLength() > 1e-6f ? Quat::lookRotation(f) : Quat::identity());
        t.setPosition(t.position() + Vec3::up() * 1.5f);
        rb.setVelocity({});
        rb.setAngularVelocity({});
        log().info("\"" + object().path() + "\" was set back on its wheels");
    }
}

void VehicleController::updatePinned(float drive, float dt) {
    drive_ = drive;
    bool pushing = std::fabs(drive) > 0.5f && groundedWheels() >= 2;
    float along = std::fabs(forwardSpeed_);
    if (pinned()) {
        if (Rigidbody* rb = body_.get())
            pinnedTurn_ += std::fabs(dot(rb->angularVelocity(), transform().up())) * dt * kRadToDeg;
    } else {
        pinnedTurn_ = 0;
    }
    // Free once it moves, or once it has turned far enough to drive off; pinned again if it still
    // stands after that.
    if (!pushing || along > kFreeSpeed || pinnedTurn_ > kPinnedTurn)
        pinnedFor_ = 0;
    else if (along < kPinnedSpeed || pinned())
        pinnedFor_ = std::min(pinnedFor_ + dt, kPinnedAfter);
}

void VehicleController::updateGear() {
    float along = std::fabs(forwardSpeed_) * kKmh;
    float target = 0;
    if (forwardSpeed_ < -0.5f) {
        gear_ = 0;
        target = clamp01(along / std::max(maxReverseSpeed, 1.0f));
    } else {
        int g = 0;
        while (g < 4 && along > kGearTops[g] * maxSpeed) ++g;
        gear_ = g + 1;
        float low = g ? kGearTops[g - 1] * maxSpeed : 0, high = kGearTops[g] * maxSpeed;
        target = clamp01((along - low) / std::max(high - low, 1.0f));
        if (g > 0) target = 0.3f + 0.7f * target;  // after a shift the engine does not drop to idle
    }
    target = std::max(target, 0.25f * input_.throttle);
    rpm_ = moveTowards(rpm_, target, 3 * world().clock().fixedDeltaTime());
}

void VehicleController::checkBelowWorld() {
    WorldBounds bounds = world().physics().staticBounds();
    if (bounds.empty) return;
    bool below = transform().position().y < bounds.min.y - kBelowWorld;
    if (below && !belowWorld_) {
        belowWorld_ = true;
        log().warning("Vehicle \"" + object().path() + "\" fell below the world");
        fire(fellBelowWorld);
    } else if (!below) {
        belowWorld_ = false;
    }
}

void VehicleController::fire(VehicleEvent& event) {
    std::vector<VehicleEvent::Listener> listeners = event.listeners;
    for (const auto& l : listeners) {
        if (l.callback)
            world().guarded(*this, "fellBelowWorld", l.callback);
        else if (Component* target = l.target.get())
            world().callMethod(*target, *l.method);
    }
}

void VehicleController::update() {
    const Transform& t = transform();
    for (const Wheel& w : wheels) {
        SceneObject* visual = w.visual.get();
        if (!visual) continue;
        Vec3 centre =
            w.mount - Vec3::up() * (suspensionDistance - std::min(w.compression, suspensionDistance));
        visual->transform().setPosition(t.transformPoint(centre));
        visual->transform().setRotation(t.rotation() * Quat::axisAngle(Vec3::up(), w.steerAngle) *
                                        Quat::axisAngle(Vec3::right(), w.spin));
    }
}

void VehicleController::onCollisionEnter(const Collision& collision) {
    float impact = collision.relativeVelocity.length();
    if (impact <= crashSpeed) return;
    ++crashes_;
    lastCrashSpeed_ = impact;
    if (VehicleSounds* s = sounds_.get()) s->crashed(impact);
}

}  // namespace rt
