// The vehicle: a rigid body carried on raycast wheels. Each physics step every wheel looks for the ground
// below its mount; springs hold the body up and the tyres push it along (engine on a speed curve, brakes,
// handbrake) and sideways (grip up to a friction limit, so a hard turn at speed slides). Steering eases
// in, and its lock narrows with speed; a held key asks for less of it at speed, no more than the tyres
// hold, and let go the wheels come back to the centre. Stability aids: a low centre of mass, anti-roll
// bars, downforce, a yaw damper that keeps the tail behind the nose, an air hold that levels it over
// jumps, a righting hand when it lies on its side, and a scrub that frees it when it is pinned against
// something and steered. Off the accelerator the engine, the tyres and the air slow it. It drives from
// its DrivingControls (or the keyboard when it has none), shows its speed and makes its sounds in an
// "All Audio Sources" object it creates.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/drive/driving_controls.h"
#include "platform/math.h"
#include "platform/method_binding.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace rt {

class AudioSource;
class Rigidbody;
class VehicleSounds;

struct Wheel {
    Vec3 mount;  // top of the suspension, in the vehicle's local space
    bool steers = false;
    bool drives = false;
    bool handbrake = false;
    Ref<SceneObject> visual;  // a child of the vehicle, placed and spun each frame
    // What the last step found.
    bool grounded = false;
    float compression = 0;  // metres the spring is pressed in
    float spin = 0;         // degrees
    float steerAngle = 0;   // degrees
    Vec3 contact;
    Ref<Collider> ground;
};

// Something the game answers: a described method of a component, or the runtime's own code.
struct VehicleEvent {
    struct Listener {
        Ref<Component> target;
        const MethodInfo* method = nullptr;
        std::function<void()> callback;
    };
    std::vector<Listener> listeners;
    // The method is found now: one the target does not describe is a programmer's error here.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void add(T& target, M method) {
        listeners.push_back({Ref<Component>(target), &bindMethod(target, method, {}, "a vehicle event"), {}});
    }
    void add(std::function<void()> callback) { listeners.push_back({{}, {}, std::move(callback)}); }
};

class VehicleController final : public Component {
    RT_CLASS(VehicleController)
public:
    static void describe(Describer<VehicleController>& d);

    Ref<DrivingControls> controls;  // none: the first in the scene, else the keyboard

    float maxSpeed = 120;            // km/h
    float maxReverseSpeed = 30;      // km/h
    float engineForce = 9000;        // newtons at the wheels from standstill
    float brakeForce = 16000;        // newtons, all wheels together
    float handbrakeForce = 9000;     // newtons, on the handbrake wheels
    float maxSteerAngle = 35;        // degrees at walking pace
    float highSpeedSteerAngle = 10;  // degrees at top speed
    float steerSpeed = 3;            // full lock per second: keys winding it on, a stick or tilt either way
    float steerReturnSpeed = 7;      // full lock per second back towards the centre when keys are let go
    float keyCornering = 9;          // m/s² of sideways pull a held key asks for at most, short of a slide
    float wheelRadius = 0.4f;
    float suspensionDistance = 0.3f;
    float suspensionSpring = 35000;    // newtons per metre
    float suspensionDamper = 3500;     // newton seconds per metre
    float tyreGrip = 1.1f;             // friction coefficient
    float handbrakeGrip = 0.45f;       // share of sideways grip left on locked wheels
    float antiRoll = 9000;             // newtons per metre of difference across an axle
    float downforce = 3;               // newtons per (m/s)^2
    float yawDamping = 1.5f;           // how firmly the tail follows the nose
    float centerOfMassHeight = 0.45f;  // above the vehicle's origin
    // The origin's height above the ground its wheels stand on (0: the origin is on the ground line).
    float originHeight = 0;
    float engineBraking = 800;  // newtons at the driven wheels while the accelerator is up
    float airDrag = 0.8f;       // newtons per (m/s)^2 against the motion
    // Pinned (pushing against something, standing, for a moment): the spinning driven wheels keep this
    // share of their sideways grip, and the body turns the way it is steered at up to this many degrees
    // a second, so a vehicle stuck nose-first against a wall or a car scrubs free.
    float pinnedGrip = 0.1f;
    float pinnedTurnRate = 55;
    float crashSpeed = 3;       // m/s of impact that makes a crash sound
    std::vector<Wheel> wheels;  // none: four at the corners of its box collider

    // Fired once when the vehicle falls below the lowest static collider (off the map, through the
    // ground); again only after it has come back above.
    VehicleEvent fellBelowWorld;

    float speed() const { return speed_; }  // km/h, for the speedometer
    // Crashes so far (impacts above crashSpeed) and the last one's speed in m/s: the camera shakes, the
    // game throws sparks.
    int crashes() const { return crashes_; }
    float lastCrashSpeed() const { return lastCrashSpeed_; }
    float forwardSpeed() const { return forwardSpeed_; }  // m/s, negative when reversing
    int gear() const { return gear_; }                    // 0 reverse, 1 to 5 forward
    float rpmShare() const { return rpm_; }               // 0 idle to 1 the gear's top
    const DrivingInput& input() const { return input_; }
    float steering() const { return steer_; }          // the eased steering, -1 (left) to 1 (right)
    float steerInput() const { return input_.steer; }  // what the driver asks for, -1 (left) to 1
    // A driver who turns the wheel with their own hands (the autopilot) asks for the lock itself, -1 to 1,
    // in place of the controls' steering while the controls drive; the wheels follow it as they follow a
    // stick. None hands the steering back to the controls.
    void holdSteering(std::optional<float> steer) { heldSteer_ = steer; }
    // Degrees the steering wheels turn at full lock at this speed, and metres between the front and the
    // rear wheels: what a driver steers by.
    float lock() const;
    float wheelBase() const;
    int groundedWheels() const;
    SceneObject* audioSources() const { return audio_.get(); }
    bool belowWorld() const { return belowWorld_; }
    bool pinned() const { return pinnedFor_ >= kPinnedAfter; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void layOutWheels();
    void readInput();
    float nextSteer(float dt) const;
    float keyReach() const;
    void driveWheels(Rigidbody& rb, float dt);
    void stabilise(Rigidbody& rb, float dt);
    void updatePinned(float drive, float dt);
    void updateGear();
    void checkBelowWorld();
    void fire(VehicleEvent& event);

    Ref<Rigidbody> body_;
    Ref<SceneObject> audio_;
    Ref<VehicleSounds> sounds_;
    DrivingInput input_;
    std::optional<float> heldSteer_;
    float steer_ = 0;
    float speed_ = 0;
    int crashes_ = 0;
    float lastCrashSpeed_ = 0;
    float forwardSpeed_ = 0;
    int gear_ = 1;
    float rpm_ = 0;
    static constexpr float kPinnedAfter = 0.4f;  // seconds pushing without moving
    float upsideDown_ = 0;                       // seconds lying on its side or roof, nearly still
    float pinnedFor_ = 0;                        // seconds pushing while standing
    float drive_ = 0;                            // what the engine is asked for this step, -1 (reverse) to 1
    float pinnedTurn_ = 0;                       // degrees it has turned since it was pinned
    bool belowWorld_ = false;
    bool searchedControls_ = false;
};

}  // namespace rt
