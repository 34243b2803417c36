/*
 * Turns Bullet's contact manifolds after a step into trigger and collision events. collectEvents
 * reduces the manifolds to pairs of colliders, compares them with the pairs kept from the previous
 * step and queues what began, went on or ended; takeEvents hands the queue over. The kept pair
 * lists have to stay sorted, since the comparison uses binary search, and the lower collider id
 * comes first so that a pair has one form.
 */
#include <algorithm>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace rt::bullet {

namespace {

// Resting contacts hover about a collision margin apart; triggers count only real overlap.
constexpr float kContactSlop = 0.02f;

}  // namespace

// By the time events are collected the solver has changed the body's velocity, so the one saved
// before the step is used; a collider without a body counts as still.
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
        // At a distance of 0.01 two solids touch, but a trigger does not.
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
        // One pair can have several manifolds; their points and impulses are gathered in one
        // record.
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
            found->collision.contacts.push_back({at, normal, cp.getDistance()});
            found->collision.impulse += normal * cp.getAppliedImpulse();
        }
    }

    std::sort(triggers.begin(), triggers.end());
    triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
    using Kind = PhysicsEvent::Kind;
    std::vector<PhysicsEvent> stays, exits;
    // If the last step had pairs 1-4 and 2-4 and this one has 2-4 and 3-4, then 3-4 enters, 2-4
    // stays and 1-4 exits. Enters go straight to the queue; the others wait so that they follow
    // them.
    for (const Pair& p : triggers) {
        bool before = std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), p);
        (before ? stays : events_)
            .push_back({before ? Kind::TriggerStay : Kind::TriggerEnter, p.first, p.second, {}});
    }
    for (const Pair& p : triggerPairs_)
        if (!std::binary_search(triggers.begin(), triggers.end(), p))
            exits.push_back({Kind::TriggerExit, p.first, p.second, {}});
    events_.insert(events_.end(), stays.begin(), stays.end());
    events_.insert(events_.end(), exits.begin(), exits.end());
    triggerPairs_ = std::move(triggers);

    std::sort(contacts.begin(), contacts.end(),
              [](const Contact& x, const Contact& y) { return x.pair < y.pair; });
    std::vector<Pair> touching;
    touching.reserve(contacts.size());
    for (Contact& c : contacts) {
        // A pair that was already touching is kept but not announced, so a lasting contact gives
        // one event.
        touching.push_back(c.pair);
        if (!std::binary_search(contactPairs_.begin(), contactPairs_.end(), c.pair))
            events_.push_back({Kind::CollisionEnter, c.pair.first, c.pair.second, std::move(c.collision)});
    }
    contactPairs_ = std::move(touching);
}

void BulletPhysics::takeEvents(std::vector<PhysicsEvent>& out) {
    out.insert(out.end(), std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    // The moved-from events are still in the vector and must be dropped.
    events_.clear();
}

}  // namespace rt::bullet
