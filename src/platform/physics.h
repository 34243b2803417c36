// The physics seam: the world runs "each physics step" hooks, then the back end's step, then hands the
// events the step collected to components. The headless default has no bodies and reports nothing.
#pragma once

#include <memory>

#include "platform/math.h"

namespace rt {

class World;
class SceneObject;
class Collider;

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;
    virtual void step(float seconds) = 0;
    // Trigger and collision events of the last step, handed to components.
    virtual void dispatchEvents() = 0;
    virtual bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;
    // An object is about to go: forget its bodies and pending events.
    virtual void forget(SceneObject& object) = 0;
};

std::unique_ptr<PhysicsBackend> makeNullPhysics();

}  // namespace rt
