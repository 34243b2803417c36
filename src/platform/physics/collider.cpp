/*
 * Ties colliders to the physics world and describes their fields by name. Enabling attaches a
 * collider and disabling detaches it, so physics holds only enabled ones. Changed fields reach
 * physics through refresh, which does both in turn.
 */
#include "platform/physics/collider.h"

#include "platform/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

void Collider::describe(Describer<Collider>& d) {
    d.base<Component>()
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .method("refresh", &Collider::refresh);
}

const ClassInfo& Collider::classInfo() const {
    return classInfoOf<Collider>();
}

// The search starts at the collider's own object. A disabled body does not end it, so a collider
// can belong to an enabled body further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::refresh() {
    // A disabled collider is not attached, and onEnable will attach it with its current fields.
    // Going on would attach it while it is off.
    if (!isActiveAndEnabled()) return;
    world().physics().detach(*this);
    world().physics().attach(*this);
}

void Collider::onEnable() {
    world().physics().attach(*this);
}

void Collider::onDisable() {
    world().physics().detach(*this);
}

void BoxCollider::describe(Describer<BoxCollider>& d) {
    d.base<Collider>().field("size", &BoxCollider::size);
}

void SphereCollider::describe(Describer<SphereCollider>& d) {
    d.base<Collider>().field("radius", &SphereCollider::radius);
}

void CapsuleCollider::describe(Describer<CapsuleCollider>& d) {
    d.base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

void MeshCollider::describe(Describer<MeshCollider>& d) {
    d.base<Collider>().field("mesh", &MeshCollider::mesh).field("convex", &MeshCollider::convex);
}

Value ValueTraits<RaycastHit>::get(const RaycastHit& hit) {
    // A hit used as a value stands for its collider alone; point and normal are not carried over.
    // RefTarget below names the matching class.
    return static_cast<Object*>(hit.collider.get());
}

const ClassInfo* RefTarget<RaycastHit>::get() {
    return &classInfoOf<Collider>();
}

}  // namespace rt
