/*
 * Turns calls on a body into plain data in state_, which the physics back end works from. Velocity
 * setters overwrite a value and raise a flag, while pushes add up in four sums: force and torque
 * for continuous modes, impulse and angularImpulse for instant ones. Vectors pass a finite check
 * first, so a NaN is logged and dropped before it can spoil a running sum. Enabling attaches the
 * body to the world's physics and disabling detaches it.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

namespace {
std::string describeVec(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void Rigidbody::describe(Describer<Rigidbody>& d) {
    d.base<Component>()
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .property("velocity", &Rigidbody::velocity)
        .property("angularVelocity", &Rigidbody::angularVelocity)
        .property("centerOfMass", &Rigidbody::centerOfMass)
        .property("isSleeping", &Rigidbody::isSleeping)
        .method("Sleep", &Rigidbody::sleep)
        .method("WakeUp", &Rigidbody::wakeUp);
}

bool Rigidbody::refuse(Vec3 v, const char* what) const {
    log().warning("Rigidbody on \"" + object().path() + "\": " + what + " " + describeVec(v) +
                  " is not a finite number; ignored");
    // Always false, so usable() can log and reject in one expression.
    return false;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!usable(v, "velocity")) return;
    state_.velocity = v;
    // The value alone can't show that it was assigned here, so the flag marks it.
    state_.velocitySet = true;
}

void Rigidbody::setAngularVelocity(Vec3 v) {
    if (!usable(v, "angular velocity")) return;
    state_.angularVelocity = v;
    state_.angularVelocitySet = true;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!usable(force, "force")) return;
    // A zero, negative or non-finite mass counts as 1, which keeps the product below finite for
    // ordinary input.
    float m = mass > 0 && std::isfinite(mass) ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            state_.force += force;
            break;
        case ForceMode::Acceleration:
            // Scaled by mass so that dividing by it later gives the acceleration back: 3 m/s² on a
            // 2 kg body adds 6 N.
            state_.force += force * m;
            break;
        case ForceMode::Impulse:
            state_.impulse += force;
            break;
        case ForceMode::VelocityChange:
            state_.impulse += force * m;
            break;
    }
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    // Both vectors are checked before either push is added, so a bad point can't leave the force
    // applied without its torque.
    if (!usable(force, "force") || !usable(worldPoint, "force position")) return;
    addForce(force, mode);
    // Lever arm cross force: 10 along y, applied 2 along x from the centre, gives 20 about z.
    Vec3 torque = cross(worldPoint - worldCenterOfMass(), force);
    addTorque(torque, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!usable(torque, "torque")) return;
    // Acceleration and velocity-change torques would need the inertia; the back end's unit is the
    // plain torque, so those modes scale by mass only, which is what a game tuning by feel expects.
    float m = mass > 0 && std::isfinite(mass) ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            state_.torque += torque;
            break;
        case ForceMode::Acceleration:
            state_.torque += torque * m;
            break;
        case ForceMode::Impulse:
            state_.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            state_.angularImpulse += torque * m;
            break;
    }
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    // Linear velocity plus the spin's share, which grows with distance from the centre of mass.
    return state_.velocity + cross(state_.angularVelocity, worldPoint - worldCenterOfMass());
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    if (!usable(local, "centre of mass")) return;
    // An equal value still counts as a change while the centre is automatic, since it must become
    // custom; a true repeat leaves the version alone.
    if (state_.customCenterOfMass && state_.centerOfMass == local) return;
    state_.centerOfMass = local;
    state_.customCenterOfMass = true;
    ++state_.centerOfMassVersion;
}

void Rigidbody::resetCenterOfMass() {
    if (!state_.customCenterOfMass) return;
    state_.customCenterOfMass = false;
    ++state_.centerOfMassVersion;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // Rotation and position only; the object's scale is not applied to the local centre.
    return t.position() + t.rotation() * state_.centerOfMass;
}

void Rigidbody::sleep() {
    // There is one request slot, so the last of sleep() and wakeUp() wins; a wake after a sleep
    // doesn't restore the velocities cleared here.
    state_.request = State::Request::Sleep;
    state_.velocity = state_.angularVelocity = {};
}

void Rigidbody::wakeUp() {
    state_.request = State::Request::Wake;
}

void Rigidbody::movePosition(Vec3 worldPosition) {
    if (usable(worldPosition, "position")) transform().setPosition(worldPosition);
}

void Rigidbody::moveRotation(Quat worldRotation) {
    // usable() takes a Vec3, so w needs its own test below.
    Vec3 q{worldRotation.x, worldRotation.y, worldRotation.z};
    if (usable(q, "rotation") && std::isfinite(worldRotation.w)) transform().setRotation(worldRotation);
}

void Rigidbody::onEnable() {
    world().physics().attach(*this);
}

void Rigidbody::onDisable() {
    world().physics().detach(*this);
}

}  // namespace rt
