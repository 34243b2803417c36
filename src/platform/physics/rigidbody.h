// Rigidbody: makes its object (and the colliders on it and its children) move under physics. A kinematic
// body is moved by its transform and pushes dynamic bodies out of its way. The component keeps the body's
// state as plain data: the physics back end reads the settings and pending pushes before each step and
// writes the motion back after it, so a body also behaves sensibly with no physics at all.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace rt {

enum class ForceMode {
    Force,           // newtons, over the step
    Acceleration,    // metres per second squared, over the step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
    RT_CLASS(Rigidbody)
public:
    static void describe(Describer<Rigidbody>& d);

    float mass = 1;  // kilograms
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    Vec3 velocity() const { return state_.velocity; }
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const { return state_.angularVelocity; }  // radians per second, world axes
    void setAngularVelocity(Vec3 v);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Velocity of a point fixed to the body, in world space.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    // In the object's local space. Automatic (the middle of the body's solid colliders) until set.
    Vec3 centerOfMass() const { return state_.centerOfMass; }
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    bool isSleeping() const { return state_.sleeping; }
    void sleep();
    void wakeUp();
    // For kinematic bodies: where the body goes on the next step.
    void movePosition(Vec3 worldPosition);
    void moveRotation(Quat worldRotation);

    void onEnable() override;
    void onDisable() override;

    // The back end's side of the body: what it applies before a step and what it reports after it.
    struct State {
        Vec3 velocity, angularVelocity;
        bool velocitySet = false, angularVelocitySet = false;
        Vec3 force, torque;  // continuous, in newtons and newton metres, for the next step
        Vec3 impulse, angularImpulse;
        Vec3 centerOfMass;
        bool customCenterOfMass = false;
        uint32_t centerOfMassVersion = 0;
        bool sleeping = false;
        enum class Request { None, Sleep, Wake } request = Request::None;
    };
    State& state() { return state_; }

private:
    // The finite check inline, as every force of every wheel passes it; the refusal out of line.
    bool usable(Vec3 v, const char* what) const { return v.finite() || refuse(v, what); }
    bool refuse(Vec3 v, const char* what) const;  // says so in the log; false
    State state_;
};

}  // namespace rt
