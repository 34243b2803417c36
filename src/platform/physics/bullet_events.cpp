#include <algorithm>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt::bullet {

namespace {

// Resting contacts hover about a collision margin apart; triggers count only real overlap.
constexpr float kContactSlop = 0.02f;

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

Collision mirrored(const Collision& c, Collider& first) {
    Collision m;
    m.collider = &first;
    m.object = &first.object();
    m.rigidbody = first.attachedRigidbody();
    m.relativeVelocity = -c.relativeVelocity;
    m.impulse = -c.impulse;
    m.contacts.reserve(c.contacts.size());
    for (const ContactPoint& p : c.contacts)
        m.contacts.push_back({p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider});
    return m;
}

}  // namespace

Vec3 BulletPhysics::velocityOf(const ColliderEntry& e) const {
    return e.body ? e.body->velocityBefore : Vec3{};
}

void BulletPhysics::collectEvents() {
    std::vector<Pair> triggers;
    std::vector<Contact> contacts;
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderEntry* a = colliderOf(m->getBody0(), first.m_index0);
        ColliderEntry* b = colliderOf(m->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        bool trigger = a->trigger || b->trigger;
        float limit = trigger ? 0.0f : kContactSlop;
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= limit;
        if (!touching) continue;
        bool aFirst = a->id < b->id;
        ColliderEntry* lo = aFirst ? a : b;
        ColliderEntry* hi = aFirst ? b : a;
        Pair pair{lo->id, hi->id, lo->ref, hi->ref};
        if (trigger) {
            triggers.push_back(pair);
            continue;
        }
        auto found =
            std::find_if(contacts.begin(), contacts.end(), [&](const Contact& c) { return c.pair == pair; });
        if (found == contacts.end()) {
            contacts.push_back({pair, lo, hi, {}});
            found = contacts.end() - 1;
            found->collision.relativeVelocity = velocityOf(*lo) - velocityOf(*hi);
        }
        // Bullet's normal points from body 1 towards body 0; the record is seen from the lower id.
        float toFirst = aFirst ? 1.0f : -1.0f;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& cp = m->getContactPoint(p);
            if (cp.getDistance() > limit) continue;
            Vec3 normal = fromBt(cp.m_normalWorldOnB) * toFirst;
            Vec3 at = (fromBt(cp.getPositionWorldOnA()) + fromBt(cp.getPositionWorldOnB())) * 0.5f;
            found->collision.contacts.push_back({at, normal, cp.getDistance(), lo->collider, hi->collider});
            found->collision.impulse += normal * cp.getAppliedImpulse();
        }
    }

    std::sort(triggers.begin(), triggers.end());
    triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
    std::vector<Event> stays, exits;
    for (const Pair& p : triggers) {
        bool before = std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), p);
        (before ? stays : events_)
            .push_back({before ? EventKind::TriggerStay : EventKind::TriggerEnter, p, {}});
    }
    for (const Pair& p : triggerPairs_)
        if (!std::binary_search(triggers.begin(), triggers.end(), p))
            exits.push_back({EventKind::TriggerExit, p, {}});
    events_.insert(events_.end(), stays.begin(), stays.end());
    events_.insert(events_.end(), exits.begin(), exits.end());
    triggerPairs_ = std::move(triggers);

    std::sort(contacts.begin(), contacts.end(),
              [](const Contact& x, const Contact& y) { return x.pair < y.pair; });
    std::vector<Pair> touching;
    touching.reserve(contacts.size());
    for (Contact& c : contacts) {
        touching.push_back(c.pair);
        if (!std::binary_search(contactPairs_.begin(), contactPairs_.end(), c.pair))
            events_.push_back({EventKind::CollisionEnter, c.pair, std::move(c.collision)});
    }
    contactPairs_ = std::move(touching);
}

void BulletPhysics::dispatchEvents() {
    std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) deliver(e);
}

void BulletPhysics::deliver(const Event& e) {
    for (int side = 0; side < 2; ++side) {
        // An earlier handler may have destroyed either collider.
        Collider* self = (side == 0 ? e.pair.first : e.pair.second).get();
        Collider* other = (side == 0 ? e.pair.second : e.pair.first).get();
        if (!self || !other) return;
        Collision seen;
        if (e.kind == EventKind::CollisionEnter) {
            if (side == 0) {
                seen = e.collision;
                seen.collider = other;
                seen.object = &other->object();
                seen.rigidbody = other->attachedRigidbody();
                for (ContactPoint& p : seen.contacts) p.thisCollider = self, p.otherCollider = other;
            } else {
                seen = mirrored(e.collision, *other);
            }
        }
        SceneObject* receivers[2];
        int count = receiversOf(*self, receivers);
        for (int r = 0; r < count; ++r) {
            SceneObject& o = *receivers[r];
            // Handlers may add components; those hear from the next event on.
            size_t n = o.components().size();
            for (size_t i = 0; i < n; ++i) {
                Component* c = o.components()[i].get();
                if (!c->isActiveAndEnabled() || !e.pair.first.get() || !e.pair.second.get()) continue;
                World& w = c->world();
                switch (e.kind) {
                    case EventKind::TriggerEnter:
                        w.guarded(*c, "onTriggerEnter", [&] { c->onTriggerEnter(*other); });
                        break;
                    case EventKind::TriggerStay:
                        w.guarded(*c, "onTriggerStay", [&] { c->onTriggerStay(*other); });
                        break;
                    case EventKind::TriggerExit:
                        w.guarded(*c, "onTriggerExit", [&] { c->onTriggerExit(*other); });
                        break;
                    case EventKind::CollisionEnter:
                        w.guarded(*c, "onCollisionEnter", [&] { c->onCollisionEnter(seen); });
                        break;
                }
            }
        }
    }
}

}  // namespace rt::bullet
