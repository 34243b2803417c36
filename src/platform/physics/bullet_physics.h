// The Bullet back end. Colliders and bodies arrive as they are enabled and are built into the Bullet world
// before the next step or ray; before each step the back end reads what game code changed (moved
// objects, settings, pushes), after it writes the bodies' motion back and collects trigger and contact
// events, which takeEvents() hands to the world as a list: trigger enters, stays and leaves, then new
// collisions.
// Bullet finds contacts before it moves the bodies, so a dynamic body's arrival is reported on the step
// after it (20 ms later); kinematic bodies are moved first and are reported on the same step.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/bullet_ray_grid.h"

namespace rt::bullet {

class BulletPhysics final : public PhysicsBackend {
public:
    BulletPhysics();
    ~BulletPhysics() override;

    void step(float seconds) override;
    void takeEvents(std::vector<PhysicsEvent>& out) override;
    using PhysicsBackend::raycast;
    bool raycast(const Ray& ray, const RayQuery& query, RaycastHit& hit) override;
    void forget(SceneObject& object) override;
    void attach(Collider& collider) override;
    void detach(Collider& collider) override;
    void attach(Rigidbody& body) override;
    void detach(Rigidbody& body) override;
    WorldBounds staticBounds() override;

    btDiscreteDynamicsWorld* bulletWorld() { return world_.get(); }

private:
    struct PairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    // A pair of colliders in contact, keyed by their ids (smaller first).
    struct Pair {
        uint64_t a = 0, b = 0;
        Ref<Collider> first, second;
        friend bool operator<(const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
        friend bool operator==(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }
    };
    struct Contact {
        Pair pair;
        ColliderEntry* first = nullptr;
        ColliderEntry* second = nullptr;
        Collision collision;  // as the first collider sees it
    };

    void ensureWorld();
    void flushPending();
    BodyEntry* ownerFor(const Collider& c) const;
    void createCollider(Collider& c, BodyEntry* owner);
    void removeCollider(ColliderEntry* entry);
    void createBody(Rigidbody& rb);
    void rebuildBody(BodyEntry& b);
    void removeBody(BodyEntry* entry);
    void releaseColliders(BodyEntry& b);
    void addObject(ColliderEntry& e, const Pose& pose);
    void removeObject(ColliderEntry& e);
    void syncIn();
    void syncBodyIn(BodyEntry& b);
    void syncCollidersIn();
    void syncOut();
    void setLost(BodyEntry& b, const std::string& why);
    void collectEvents();
    Vec3 velocityOf(const ColliderEntry& e) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter filter_;
    RayGrid rayGrid_;  // the static colliders, for rays

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<ColliderEntry*> watched_;    // static colliders with an object of their own
    std::vector<ColliderEntry*> followers_;  // triggers that move with a body
    std::unordered_map<const Collider*, ColliderEntry*> colliderIndex_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex_;
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    uint64_t nextId_ = 1;

    std::vector<Pair> triggerPairs_;  // sorted
    std::vector<Pair> contactPairs_;  // sorted
    std::vector<PhysicsEvent> events_;

    WorldBounds bounds_;
    bool boundsDirty_ = true;
    Log* log_ = nullptr;  // the world's log, known once a component has arrived
};

}  // namespace rt::bullet
