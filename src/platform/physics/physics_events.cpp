#include "platform/physics/physics_events.h"

#include <string>

#include "platform/check.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

namespace {

// Who hears about a collider: its own object, and the object of the body it moves with.
int receiversOf(Collider& c, SceneObject* out[2]) {
    out[0] = &c.object();
    Rigidbody* rb = c.attachedRigidbody();
    if (rb && &rb->object() != out[0]) {
        out[1] = &rb->object();
        return 2;
    }
    return 1;
}

// The collision as `self` sees it, `other` being on the far side. `mirror`: the record was made from
// the other side and is turned round.
Collision seenBy(const Collision& c, Collider& self, Collider& other, bool mirror) {
    Collision seen;
    seen.collider = &other;
    seen.object = &other.object();
    seen.rigidbody = other.attachedRigidbody();
    float sign = mirror ? -1.0f : 1.0f;
    seen.relativeVelocity = c.relativeVelocity * sign;
    seen.impulse = c.impulse * sign;
    seen.contacts.reserve(c.contacts.size());
    // Separation is a distance and keeps its sign from either side, while a normal of (0, 1, 0)
    // becomes (0, -1, 0) in the mirrored view.
    for (const ContactPoint& p : c.contacts)
        seen.contacts.push_back({p.point, p.normal * sign, p.separation, &self, &other});
    return seen;
}

void notify(Component& c, const PhysicsEvent& e, Collider& other, const Collision& seen) {
    World& w = c.world();
    // A back end that hands its events over itself would reach the hooks mid-step, before the poses
    // are written back.
    RT_CHECK(w.deliveringPhysicsEvents(),
             std::string(c.classInfo().name()) + " heard of a physics event outside the World's delivery");
    switch (e.kind) {
        case PhysicsEvent::Kind::TriggerEnter:
            w.guarded(c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
            break;
        case PhysicsEvent::Kind::TriggerStay:
            w.guarded(c, "onTriggerStay", [&] { c.onTriggerStay(other); });
            break;
        case PhysicsEvent::Kind::TriggerExit:
            w.guarded(c, "onTriggerExit", [&] { c.onTriggerExit(other); });
            break;
        case PhysicsEvent::Kind::CollisionEnter:
            w.guarded(c, "onCollisionEnter", [&] { c.onCollisionEnter(seen); });
            break;
    }
}

void deliver(const PhysicsEvent& e) {
    for (int side = 0; side < 2; ++side) {
        // An earlier handler may have destroyed either collider.
        Collider* self = (side == 0 ? e.first : e.second).get();
        Collider* other = (side == 0 ? e.second : e.first).get();
        if (!self || !other) return;
        Collision seen;
        // Trigger handlers take just the other collider, so for them `seen` stays empty and the
        // contacts are not copied.
        if (e.kind == PhysicsEvent::Kind::CollisionEnter)
            seen = seenBy(e.collision, *self, *other, side == 1);
        SceneObject* receivers[2];
        int count = receiversOf(*self, receivers);
        for (int r = 0; r < count; ++r) {
            const auto& components = receivers[r]->components();
            size_t n = components.size();
            // `n` is fixed before the first call, so components added by a handler wait for the
            // next event. The second test covers a list that has become shorter meanwhile.
            for (size_t i = 0; i < n && i < components.size(); ++i) {
                Component* c = components[i].get();
                // Checked before every component, not once per side: the handler just called may
                // have destroyed a collider that `other` or `seen` still points to.
                if (!e.first.get() || !e.second.get()) return;
                if (c->isActiveAndEnabled()) notify(*c, e, *other, seen);
            }
        }
    }
}

}  // namespace

void deliverPhysicsEvents(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& e : events) deliver(e);
}

}  // namespace rt
