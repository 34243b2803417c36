// The physics seam: the world runs "each physics step" hooks, then the back end's step, then takes the
// step's events from the back end as a plain list and hands them to components itself, so every back end
// gets the same rules of delivery (physics_events.h). Colliders and rigid bodies announce themselves to the
// back end as they are enabled and disabled; the back end reads their fields before each step and writes the
// bodies' motion back after it. Bullet is the default back end; the null one has no bodies and reports
// nothing.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/describe.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace rt {

class World;
class SceneObject;
class Collider;
class Rigidbody;
class ClassInfo;

struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 point(float distance) const { return origin + direction.normalized() * distance; }
};

struct RaycastHit {
    Ref<Collider> collider;  // none when nothing was hit
    Ref<SceneObject> object;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

struct RayQuery {
    float maxDistance = std::numeric_limits<float>::infinity();
    bool hitTriggers = true;
    // A body whose own colliders the ray passes through (a vehicle's wheels looking for the ground).
    const Rigidbody* ignore = nullptr;
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // from the other collider towards the receiver
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Handed to onCollisionEnter: the other side of a new contact, as the receiver sees it. The pointers are
// valid for the call only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    SceneObject* object = nullptr;   // the other collider's scene object
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    Vec3 relativeVelocity;           // the receiver's velocity minus the other's, just before the contact
    Vec3 impulse;                    // what the contact pushed the receiver with during the step
    std::vector<ContactPoint> contacts;
};

// What a step found, as plain data. A back end reports each pair once, the collider with the smaller id
// first; the world tells both sides. Trigger events carry no collision.
struct PhysicsEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> first, second;
    // For CollisionEnter, as `first` sees it: relative velocity, impulse and the contacts (points, normals
    // from `second` towards `first`, separations). The world fills in who is on the other side.
    Collision collision;
};

// The box around every static collider; empty while there is none.
struct WorldBounds {
    Vec3 min;
    Vec3 max;
    bool empty = true;
};

class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;
    virtual void step(float seconds) = 0;
    // Appends the trigger and collision events of the steps since the last call, in the order they are to
    // be delivered (trigger enters, stays and leaves, then new collisions), and forgets them.
    virtual void takeEvents(std::vector<PhysicsEvent>& out) = 0;
    // The closest hit along the ray. A collider that contains the ray's origin is not hit.
    virtual bool raycast(const Ray& ray, const RayQuery& query, RaycastHit& hit) = 0;
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
        return raycast(ray, RayQuery{maxDistance}, hit);
    }
    // An object is about to go: forget its bodies and pending events.
    virtual void forget(SceneObject& object) = 0;

    // Called by the components as they are enabled and disabled. Attaching takes effect before the next
    // step or ray; detaching at once.
    virtual void attach(Collider& collider) = 0;
    virtual void detach(Collider& collider) = 0;
    virtual void attach(Rigidbody& body) = 0;
    virtual void detach(Rigidbody& body) = 0;
    virtual WorldBounds staticBounds() = 0;
};

std::unique_ptr<PhysicsBackend> makeNullPhysics();
// Bullet; its simulation world is made when the first collider or body arrives.
std::unique_ptr<PhysicsBackend> makeBulletPhysics();

// A hit record reads as the collider it hit, so scenario scripts can follow it: `Class.hit.tag`.
template <>
struct ValueTraits<RaycastHit> {
    static constexpr ValueKind kind = ValueKind::Object;
    static Value get(const RaycastHit& hit);
    static bool set(RaycastHit&, const Value&) { return false; }
};
template <>
struct RefTarget<RaycastHit> {
    static const ClassInfo* get();
};

}  // namespace rt
