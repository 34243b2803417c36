/*
 * Runs the game's colliders and rigid bodies in a Bullet world and writes the resulting motion
 * back to their objects. Attaching only queues a component; `flushPending` builds bodies first,
 * then colliders, then the compounds of changed bodies, so that a collider can find its body. A
 * step flushes, copies game state in, simulates once, copies poses and velocities out and collects
 * events. A solid collider under a body becomes a child of that body's compound, while triggers
 * and static solids have a collision object of their own. Entries refer to each other by raw
 * pointer, so removal has to unlink them everywhere.
 */
#include "platform/physics/bullet_physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/mesh.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

std::unique_ptr<PhysicsBackend> makeBulletPhysics() {
    return std::make_unique<bullet::BulletPhysics>();
}

namespace bullet {

namespace {

constexpr float kGravity = -9.81f;
constexpr float kFriction = 0.6f;
constexpr float kFarOutside = 100000.0f;  // a body further out on any axis is lost
constexpr float kFallMargin = 100.0f;     // this far below the lowest static collider, too
constexpr float kTeleport = 10.0f;        // a kinematic body moved further in one step jumps there

std::string text(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

bool finite(const Pose& p) {
    return p.position.finite() && std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
           std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w);
}

bool farOutside(Vec3 p) {
    return std::fabs(p.x) > kFarOutside || std::fabs(p.y) > kFarOutside || std::fabs(p.z) > kFarOutside;
}

Pose objectPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

// Objects the scene draws as static (buildings) never move, so their colliders are not watched.
bool drawnStatic(const Collider& c) {
    // An object without a MeshRenderer counts as able to move, so its collider is watched.
    const auto* r = c.getComponent<MeshRenderer>();
    return r && r->isStatic;
}

// Bullet's damping is the fraction of velocity lost per second; drag is a rate.
btScalar damping(float drag) {
    // Bullet scales velocity by (1 - damping) to the power of the seconds, which makes this
    // exp(-drag * seconds). A drag of 0.5 gives a damping of about 0.39; zero, negative or
    // non-finite drag gives none.
    return std::isfinite(drag) && drag > 0 ? btScalar(1) - std::exp(-drag) : btScalar(0);
}

bool nonZero(Vec3 v) {
    return v.x != 0 || v.y != 0 || v.z != 0;
}

}  // namespace

const BodyEntry* ownerOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    // The user index has to be tested before the cast: the same user pointer holds a BodyEntry for
    // a body and a ColliderEntry for a collider's own object.
    if (object->getUserIndex() == kBodyOwner) return static_cast<const BodyEntry*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderOwner)
        return static_cast<const ColliderEntry*>(object->getUserPointer())->body;
    return nullptr;
}

ColliderEntry* colliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderOwner)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyOwner) return nullptr;
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    if (body->solids.empty()) return nullptr;
    // The compound's children are added in the order of `solids`, so the child index picks the
    // collider. An index out of range, such as -1, falls back on the first solid.
    if (childIndex >= 0 && childIndex < static_cast<int>(body->solids.size()))
        return body->solids[childIndex];
    return body->solids.front();
}

namespace {

// A trigger on a body carried below another body's object (a sensor riding on a vehicle) overlaps its
// carrier for as long as it rides there: a pair for the narrowphase every step, whose events would only
// tell the vehicle of its own sensor.
bool ridesOn(const btCollisionObject* object, const BodyEntry* owner, const BodyEntry* carrier) {
    if (!owner || !carrier || object->getUserIndex() != kColliderOwner ||
        !static_cast<const ColliderEntry*>(object->getUserPointer())->trigger)
        return false;
    const SceneObject* top = &carrier->rb->object();
    // The walk starts at the parent, looking for the carrier's object above the one that holds the
    // trigger's body.
    for (const SceneObject* o = owner->rb->object().parent(); o; o = o->parent())
        if (o == top) return true;
    return false;
}

}  // namespace

bool BulletPhysics::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Bullet asks this callback in place of its own group and mask test, so that test is made
    // here, and both sides have to agree.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // A body's own colliders and triggers never meet each other.
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    const BodyEntry* ownerA = ownerOf(objectA);
    const BodyEntry* ownerB = ownerOf(objectB);
    // Two colliders without a body both have a null owner, which must not count as sharing one.
    if (ownerA && ownerA == ownerB) return false;
    // Either side may be the riding trigger, so both directions are asked.
    return !ridesOn(objectA, ownerA, ownerB) && !ridesOn(objectB, ownerB, ownerA);
}

BulletPhysics::BulletPhysics() = default;

BulletPhysics::~BulletPhysics() {
    if (!world_) return;
    // Bodies and collision objects leave while the world is alive, since it holds plain pointers
    // to them.
    for (auto& b : bodies_)
        if (b->inWorld) world_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->object) world_->removeCollisionObject(c->object.get());
    // The world goes before the solver, broadphase, dispatcher and configuration it was given
    // pointers to.
    world_.reset();
}

void BulletPhysics::ensureWorld() {
    if (world_) return;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // A moving object's bounds in the tree reach half its size further in the way it moves: a car is
    // then filed again every few steps instead of at each one, which with its pair search was the
    // largest part of a step. Pairs are found a little earlier; contacts come from the shapes alone.
    broadphase_->m_prediction = 1;
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<MovingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(),
                                           bodies_, followers_);
    world_->setGravity(btVector3(0, kGravity, 0));
    // Static colliders sleep; only what moves has its bounds refreshed each step.
    world_->setForceUpdateAllAabbs(false);
    // Bullet keeps only the address, so the filter has to live as long as the world does.
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
}

void BulletPhysics::attach(Collider& collider) {
    // The log comes with the first component; the code that builds or syncs entries can rely on it
    // because nothing exists before an attach.
    log_ = &collider.world().log();
    // Attaching twice changes nothing, whether the collider is already built or still waiting in
    // the queue.
    if (colliderIndex_.count(&collider)) return;
    if (std::find(pendingColliders_.begin(), pendingColliders_.end(), &collider) == pendingColliders_.end())
        pendingColliders_.push_back(&collider);
}

void BulletPhysics::detach(Collider& collider) {
    // A collider attached and detached between two flushes leaves the queue here and is never
    // built.
    std::erase(pendingColliders_, &collider);
    if (auto it = colliderIndex_.find(&collider); it != colliderIndex_.end()) removeCollider(it->second);
}

void BulletPhysics::attach(Rigidbody& body) {
    log_ = &body.world().log();
    if (bodyIndex_.count(&body)) return;
    if (std::find(pendingBodies_.begin(), pendingBodies_.end(), &body) == pendingBodies_.end())
        pendingBodies_.push_back(&body);
}

void BulletPhysics::detach(Rigidbody& body) {
    std::erase(pendingBodies_, &body);
    if (auto it = bodyIndex_.find(&body); it != bodyIndex_.end()) removeBody(it->second);
}

void BulletPhysics::forget(SceneObject& object) {
    // Components detach as they are disabled; this catches any that did not.
    std::vector<ColliderEntry*> colliders;
    // Entries are gathered first because removing one erases it from the list being walked.
    for (auto& c : colliders_)
        if (&c->collider->object() == &object) colliders.push_back(c.get());
    for (ColliderEntry* c : colliders) removeCollider(c);
    std::vector<BodyEntry*> bodies;
    for (auto& b : bodies_)
        if (&b->rb->object() == &object) bodies.push_back(b.get());
    // The object's own colliders are gone by now, so those that `removeBody` queues again sit on
    // other objects and get built anew at the next flush.
    for (BodyEntry* b : bodies) removeBody(b);
    std::erase_if(pendingColliders_, [&](Collider* c) { return &c->object() == &object; });
    std::erase_if(pendingBodies_, [&](Rigidbody* b) { return &b->object() == &object; });
}

BodyEntry* BulletPhysics::ownerFor(const Collider& c) const {
    // Searches from the collider's own object upwards, so the nearest body wins. A Rigidbody that
    // has no entry, such as a disabled one, is passed over and the search goes on to the parents.
    for (SceneObject* o = &c.object(); o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* rb = componentCast<Rigidbody>(component.get()))
                if (auto it = bodyIndex_.find(rb); it != bodyIndex_.end()) return it->second;
    return nullptr;
}

void BulletPhysics::flushPending() {
    if (pendingColliders_.empty() && pendingBodies_.empty()) return;
    ensureWorld();
    std::vector<Rigidbody*> bodies = std::move(pendingBodies_);
    pendingBodies_.clear();
    std::vector<Rigidbody*> created;
    // Components may have changed since they were queued, so activity is checked again. This makes
    // only the entries; their compounds wait until the colliders are linked.
    for (Rigidbody* rb : bodies)
        if (rb->isActiveAndEnabled() && !bodyIndex_.count(rb)) createBody(*rb), created.push_back(rb);
    // Colliders already built under a new body move over to it; only those below it can.
    std::vector<ColliderEntry*> moving;
    for (Rigidbody* rb : created) {
        std::vector<Collider*> below;
        rb->object().getComponentsInChildren(below, true);
        // With new bodies on both an object and its child, a collider under the child is listed
        // twice. It may enter `moving` only once, because the removal below frees its entry.
        for (Collider* c : below)
            if (auto it = colliderIndex_.find(c);
                it != colliderIndex_.end() && ownerFor(*c) != it->second->body &&
                std::find(moving.begin(), moving.end(), it->second) == moving.end())
                moving.push_back(it->second);
    }
    for (ColliderEntry* e : moving) {
        // The collider pointer is read before `removeCollider` frees the entry that holds it.
        pendingColliders_.push_back(e->collider);
        removeCollider(e);
    }
    // Taken only now, so that the colliders that change bodies are built again in this same flush.
    std::vector<Collider*> colliders = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled() && !colliderIndex_.count(c)) createCollider(*c, ownerFor(*c));
    // Rebuilding comes last, so a body that gained several colliders is put together once.
    for (auto& b : bodies_)
        if (b->dirty) rebuildBody(*b);
}

void BulletPhysics::createCollider(Collider& c, BodyEntry* owner) {
    auto entry = std::make_unique<ColliderEntry>();
    ColliderEntry& e = *entry;
    e.collider = &c;
    e.ref = Ref<Collider>(c);
    e.id = nextId_++;
    e.trigger = c.isTrigger;
    e.scale = c.transform().lossyScale();
    e.shape = makeShape(c, e.scale, owner != nullptr, *log_);
    e.shape->shape->setUserPointer(&e);
    colliders_.push_back(std::move(entry));
    colliderIndex_[&c] = &e;
    e.body = owner;
    // A solid on a body gets no collision object and no group: the rebuild of its dirty owner
    // places the shape in the compound.
    if (owner && !e.trigger) {
        owner->solids.push_back(&e);
        owner->dirty = true;
        return;
    }
    if (owner) owner->triggers.push_back(&e);
    e.group = e.trigger ? (owner ? kTriggerBody : kTriggerStatic) : kStatic;
    Pose pose = colliderPose(c);
    if (!finite(pose)) {
        log_->warning(std::string(c.classInfo().name()) + " on \"" + c.object().path() +
                      "\": its position is not a finite number; placed at the origin");
        pose = {};
    }
    addObject(e, pose);
    // A body's trigger is moved at every step, so it needs no watch. A collider without a body is
    // compared with its captured transform instead, unless it is drawn as static.
    if (owner) {
        followers_.push_back(&e);
    } else if (!drawnStatic(c)) {
        e.watch.capture(c.transform());
        watched_.push_back(&e);
    }
    if (e.group == kStatic) boundsDirty_ = true;
}

// The entry's shape and group have to be set first. `syncCollidersIn` also comes here to replace
// an object after a change of scale, and the old one must have left the world by then, because the
// assignment destroys it.
void BulletPhysics::addObject(ColliderEntry& e, const Pose& pose) {
    e.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *e.object;
    o.setCollisionShape(e.shape->shape.get());
    o.setWorldTransform(pose.bt());
    o.setInterpolationWorldTransform(pose.bt());
    o.setUserPointer(&e);
    o.setUserIndex(kColliderOwner);
    o.setFriction(kFriction);
    // A trigger that follows a body moves, so it is kinematic; the rest stay where they are unless
    // their transform is changed.
    int flags = e.group == kTriggerBody ? btCollisionObject::CF_KINEMATIC_OBJECT
                                        : btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still found, but nothing is pushed by them.
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    world_->addCollisionObject(&o, e.group, maskFor(e.group));
    // Bullet refreshes the bounds of active objects only, as set up in `ensureWorld`. A body's
    // trigger must therefore never sleep, while a static one sleeps and has its bounds updated by
    // hand when moved.
    o.forceActivationState(e.group == kTriggerBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The ray grid holds static solids and static triggers; whatever belongs to a body stays out
    // of it.
    if (!e.body) e.raySlot = rayGrid_.add(&o);
}

void BulletPhysics::removeObject(ColliderEntry& e) {
    if (e.raySlot >= 0) rayGrid_.remove(e.raySlot);
    e.raySlot = -1;
    // The object itself lives on in the entry until it is replaced or the entry goes.
    world_->removeCollisionObject(e.object.get());
}

// Frees the entry, so `e` and any copy of the pointer are dead afterwards. Callers that want the
// collider built again have to queue it themselves.
void BulletPhysics::removeCollider(ColliderEntry* e) {
    if (e->object) removeObject(*e);
    if (BodyEntry* b = e->body) {
        if (e->trigger) {
            std::erase(b->triggers, e);
        } else {
            // The compound must not keep a shape that is about to go, even until the next rebuild.
            b->compound->removeChildShape(e->shape->shape.get());
            std::erase(b->solids, e);
            b->dirty = true;
        }
    } else if (!e->trigger) {
        // A static solid may have been the one that set the edge of the world bounds.
        boundsDirty_ = true;
    }
    std::erase(watched_, e);
    std::erase(followers_, e);
    // Remembered pairs name colliders by id, so those with this id are dropped along with it.
    auto involves = [id = e->id](const Pair& p) { return p.a == id || p.b == id; };
    std::erase_if(triggerPairs_, involves);
    std::erase_if(contactPairs_, involves);
    // The index is keyed by the collider, which has to be read before the next line destroys the
    // entry.
    colliderIndex_.erase(e->collider);
    std::erase_if(colliders_, [e](const std::unique_ptr<ColliderEntry>& c) { return c.get() == e; });
}

void BulletPhysics::createBody(Rigidbody& rb) {
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry& b = *entry;
    b.rb = &rb;
    b.ref = Ref<Rigidbody>(rb);
    b.id = nextId_++;
    b.compound = std::make_unique<btCompoundShape>(false);
    // Mass and inertia are provisional. The entry starts dirty, and `rebuildBody` sets the real
    // values before the body enters the world.
    b.body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1, &b.motion, b.compound.get(), btVector3(1, 1, 1)));
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyOwner);
    b.body->setFriction(kFriction);
    b.objectPose = objectPose(rb.transform());
    // `rebuildBody` falls back on this pose when the object's own is not finite, so it has to be
    // finite from the start.
    if (!finite(b.objectPose)) b.objectPose = {};
    bodies_.push_back(std::move(entry));
    bodyIndex_[&rb] = &b;
}

void BulletPhysics::releaseColliders(BodyEntry& b) {
    // A copy, because `removeCollider` erases from the body's own lists during the loop.
    std::vector<ColliderEntry*> children = b.solids;
    children.insert(children.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderEntry* e : children) {
        pendingColliders_.push_back(e->collider);
        removeCollider(e);
    }
}

void BulletPhysics::removeBody(BodyEntry* b) {
    // Must come while the body still exists, since removing a solid takes its shape out of the
    // compound. At the next flush the colliders join a body further up or become static.
    releaseColliders(*b);
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    bodyIndex_.erase(b->rb);
    std::erase_if(bodies_, [b](const std::unique_ptr<BodyEntry>& e) { return e.get() == b; });
}

void BulletPhysics::rebuildBody(BodyEntry& b) {
    btRigidBody& body = *b.body;
    // The group and mask are given when a body is added, so it leaves the world here and enters
    // again at the end with the new ones.
    if (b.inWorld) world_->removeRigidBody(&body), b.inWorld = false;
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);

    Rigidbody& rb = *b.rb;
    Rigidbody::State& st = rb.state();
    Pose object = objectPose(rb.transform());
    if (!finite(object)) object = b.objectPose;
    Pose toLocal = object.inverse();
    Vec3 com = st.centerOfMass;
    // The automatic centre is the mean of the solids' positions weighted by volume. Volumes 1 at x
    // = 0 and 3 at x = 4 give 12 / 4, so x = 3. It is stored in the state as well.
    if (!st.customCenterOfMass) {
        Vec3 sum;
        float total = 0;
        for (ColliderEntry* e : b.solids) {
            // The floor keeps the total above zero when shapes have no volume; a body made only of
            // such shapes gets their plain average.
            float w = std::max(e->shape->volume, 1e-6f);
            sum += (toLocal * colliderPose(*e->collider)).position * w;
            total += w;
        }
        com = total > 0 ? sum / total : Vec3{};
        st.centerOfMass = com;
    }
    // Bullet takes a body's origin as its centre of mass, so children shift by -com: in the
    // example above they land at x = -3 and x = 1. Keeping the order of `solids` is what lets
    // `colliderOf` go from child index to collider.
    for (ColliderEntry* e : b.solids) {
        Pose local = toLocal * colliderPose(*e->collider);
        b.compound->addChildShape(btTransform(toBt(local.rotation), toBt(local.position - com)),
                                  e->shape->shape.get());
    }

    // The field is kept as asked, apart from the mass in use. With -2 the body weighs 1, yet the
    // comparison in `syncBodyIn` still sees -2 on both sides and does not rebuild at each step.
    b.massAsked = rb.mass;
    float mass = rb.mass;
    // Written as a negation so that a mass that is not a number fails the test too.
    if (!(mass > 0) || !std::isfinite(mass)) {
        log_->warning("Rigidbody on \"" + rb.object().path() + "\": mass " + std::to_string(mass) +
                      " is not a positive number; 1 is used");
        mass = 1;
    }
    b.kinematic = rb.isKinematic;
    b.mass = mass;
    b.com = com;
    b.centerOfMassVersion = st.centerOfMassVersion;
    if (b.kinematic) {
        // Zero mass means that no force or contact can move the body.
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(mass, inertia);
        else
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        body.setMassProps(mass, inertia);
    }
    // Setting a zero mass makes Bullet flag the body as static, so both flags are cleared before
    // the kinematic one is chosen.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();

    // The body sits at the centre of mass, not at the object: an unrotated object at x = 10 with a
    // centre at 3 puts it at 13. `syncOut` takes the offset off again.
    btTransform pose = (object * Pose{com, Quat::identity()}).bt();
    body.setCenterOfMassTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // All three poses agree, so a kinematic body does not get a velocity from the rebuild itself.
    b.motion.pose = pose;
    if (b.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // The velocities come from the component's state, so a dynamic body keeps its motion
        // through a rebuild.
        body.setLinearVelocity(toBt(st.velocity));
        body.setAngularVelocity(toBt(st.angularVelocity));
    }
    int group = b.kinematic ? kKinematic : kDynamic;
    world_->addRigidBody(&body, group, maskFor(group));
    body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    b.useGravity = rb.useGravity;
    body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Adding a body to the world can give it the world's gravity, so its own setting is applied
    // afterwards.
    body.setGravity(rb.useGravity && !b.kinematic ? world_->getGravity() : btVector3(0, 0, 0));
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    b.objectPose = object;
    b.inWorld = true;
    b.dirty = false;
    b.lost = false;
    st.sleeping = false;
}

WorldBounds BulletPhysics::staticBounds() {
    // The box is worked out again only after a static solid was added, moved or removed.
    if (!boundsDirty_) return bounds_;
    boundsDirty_ = false;
    bounds_ = {};
    for (auto& e : colliders_) {
        // Solids on bodies have no object of their own, and triggers belong to other groups, so
        // neither widens the box.
        if (!e->object || e->group != kStatic) continue;
        btVector3 lo, hi;
        e->shape->shape->getAabb(e->object->getWorldTransform(), lo, hi);
        Vec3 l = fromBt(lo), h = fromBt(hi);
        // The first box is taken whole; merging it with the zero default would always pull the
        // origin in.
        if (bounds_.empty) {
            bounds_ = {l, h, false};
        } else {
            bounds_.min = {std::min(bounds_.min.x, l.x), std::min(bounds_.min.y, l.y),
                           std::min(bounds_.min.z, l.z)};
            bounds_.max = {std::max(bounds_.max.x, h.x), std::max(bounds_.max.y, h.y),
                           std::max(bounds_.max.z, h.z)};
        }
    }
    return bounds_;
}

void BulletPhysics::setLost(BodyEntry& b, const std::string& why) {
    Rigidbody& rb = *b.rb;
    log_->warning("Rigidbody on \"" + rb.object().path() + "\" " + why + " at " +
                  text(b.objectPose.position) + "; put to sleep");
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call is needed for a kinematic body, whose DISABLE_DEACTIVATION state an ordinary
    // state change would leave in place.
    b.body->forceActivationState(DISABLE_SIMULATION);
    b.lost = true;
    rb.state().velocity = rb.state().angularVelocity = {};
    rb.state().sleeping = true;
}

void BulletPhysics::syncBodyIn(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    Rigidbody::State& st = rb.state();
    btRigidBody& body = *b.body;
    // These changes touch the compound, the group or the mass properties, so they go through a
    // full rebuild; gravity and damping below are changed in place.
    if (rb.isKinematic != b.kinematic || st.centerOfMassVersion != b.centerOfMassVersion ||
        rb.mass != b.massAsked)
        b.dirty = true;
    if (b.dirty) rebuildBody(b);
    if (rb.useGravity != b.useGravity) {
        b.useGravity = rb.useGravity;
        body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.useGravity && !b.kinematic ? world_->getGravity() : btVector3(0, 0, 0));
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag, b.angularDrag = rb.angularDrag;
        body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    }

    Transform& t = rb.transform();
    Pose now = objectPose(t);
    if (!finite(now)) {
        log_->warning("Rigidbody on \"" + rb.object().path() +
                      "\": position is not a finite number; put back at " + text(b.objectPose.position));
        t.setPosition(b.objectPose.position);
        t.setRotation(b.objectPose.rotation);
        // Read back rather than copied, because the value the transform returns is what gets
        // compared next.
        now = objectPose(t);
    }
    if (!(now == b.objectPose)) {
        // Game code moved the object: a kinematic body goes there during the step, a dynamic one jumps.
        btTransform target = (now * Pose{b.com, Quat::identity()}).bt();
        // A kinematic body moved by 2 only gets a new motion pose, from which Bullet derives the
        // velocity that pushes others. Moved by 15 it is past the limit of 10 and is placed there
        // without that sweep.
        bool jump = !b.kinematic || distance(now.position, b.objectPose.position) > kTeleport;
        b.motion.pose = target;
        if (jump) {
            body.setCenterOfMassTransform(target);
            body.setInterpolationWorldTransform(target);
        }
        b.objectPose = now;
        // A lost body comes back only when game code moves it, and only to a place within the
        // limits.
        if (b.lost && !farOutside(now.position)) {
            b.lost = false;
            st.sleeping = false;
            body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        }
        // A sleeping body would otherwise hang at its new place without being simulated.
        if (!b.kinematic) body.activate(true);
    }
    if (!b.lost && farOutside(now.position)) setLost(b, "is far outside the world");
    if (b.lost) {
        // Whatever was asked of a lost body is dropped, so it does not burst out when the body
        // comes back.
        st.velocitySet = st.angularVelocitySet = false;
        st.force = st.torque = st.impulse = st.angularImpulse = {};
        st.request = Rigidbody::State::Request::None;
        return;
    }

    bool push = false;
    // Set velocities go in before impulses, which add to them: a velocity of 5 and an impulse of 4
    // on a mass of 2 make 7.
    if (st.velocitySet) body.setLinearVelocity(toBt(st.velocity)), push = true;
    if (st.angularVelocitySet) body.setAngularVelocity(toBt(st.angularVelocity)), push = true;
    if (!b.kinematic) {
        if (nonZero(st.impulse)) body.applyCentralImpulse(toBt(st.impulse)), push = true;
        if (nonZero(st.angularImpulse)) body.applyTorqueImpulse(toBt(st.angularImpulse)), push = true;
        if (nonZero(st.force)) body.applyCentralForce(toBt(st.force)), push = true;
        if (nonZero(st.torque)) body.applyTorque(toBt(st.torque)), push = true;
    }
    // Each request counts for one step; left standing, it would be applied again at the next.
    st.velocitySet = st.angularVelocitySet = false;
    st.force = st.torque = st.impulse = st.angularImpulse = {};
    // A request to sleep wins over a push made before the same step, and clears the velocity that
    // the push gave.
    if (st.request == Rigidbody::State::Request::Sleep && !b.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    } else if ((st.request == Rigidbody::State::Request::Wake || push) && !b.kinematic) {
        body.activate(true);
    }
    st.request = Rigidbody::State::Request::None;
    // Taken after the requests above and before the simulation, so it includes new impulses but no
    // effect of contacts.
    b.velocityBefore = fromBt(body.getLinearVelocity());
}

void BulletPhysics::syncCollidersIn() {
    // A trigger on a body follows the body's object.
    for (ColliderEntry* e : followers_) {
        Pose pose = colliderPose(*e->collider);
        // With a pose that is not finite the trigger stays where it last was.
        if (!finite(pose)) continue;
        e->object->setWorldTransform(pose.bt());
        e->object->setInterpolationWorldTransform(pose.bt());
    }
    for (ColliderEntry* entry : watched_) {
        ColliderEntry& e = *entry;
        Collider& c = *e.collider;
        if (!e.watch.changed(c.transform())) continue;
        e.watch.capture(c.transform());
        Pose pose = colliderPose(c);
        if (!finite(pose)) {
            log_->warning(std::string(c.classInfo().name()) + " on \"" + c.object().path() +
                          "\": its position is not a finite number; it stays where it was");
            continue;
        }
        Vec3 scaleNow = c.transform().lossyScale();
        if (!(scaleNow == e.scale)) {
            // The object leaves the world before its shape is replaced, because it points at the
            // old shape until `addObject` makes a new one.
            removeObject(e);
            e.scale = scaleNow;
            // Watched colliders have no body, hence the false.
            e.shape = makeShape(c, scaleNow, false, *log_);
            e.shape->shape->setUserPointer(&e);
            addObject(e, pose);
        } else {
            e.object->setWorldTransform(pose.bt());
            // Static objects sleep and are skipped by the refresh at each step, so the broadphase
            // and the ray grid are told of the move here.
            world_->updateSingleAabb(e.object.get());
            rayGrid_.moved(e.raySlot);
        }
        if (e.group == kStatic) boundsDirty_ = true;
    }
}

void BulletPhysics::syncIn() {
    // Bodies come first: one with a broken position has its transform repaired, and the triggers
    // that follow it then read the repaired pose.
    for (auto& b : bodies_) syncBodyIn(*b);
    syncCollidersIn();
}

void BulletPhysics::syncOut() {
    WorldBounds floor = staticBounds();
    for (auto& entry : bodies_) {
        BodyEntry& b = *entry;
        if (!b.inWorld || b.lost) continue;
        btRigidBody& body = *b.body;
        Rigidbody& rb = *b.rb;
        if (!b.kinematic) {
            // Undoes the centre of mass offset to get the object's pose: a body at x = 13 with a
            // centre at 3 gives 10 when unrotated.
            Pose pose = fromBt(body.getWorldTransform()) * Pose{-b.com, Quat::identity()};
            // The velocity is wrapped in a pose only to reuse the same test. On failure the body
            // returns to its last good pose at rest, and the object's transform is left untouched.
            if (!finite(pose) || !finite(Pose{fromBt(body.getLinearVelocity()), Quat::identity()})) {
                log_->warning("Rigidbody on \"" + rb.object().path() +
                              "\": the simulation lost it; put back at " + text(b.objectPose.position));
                btTransform back = (b.objectPose * Pose{b.com, Quat::identity()}).bt();
                body.setCenterOfMassTransform(back);
                body.setInterpolationWorldTransform(back);
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                continue;
            }
            Transform& t = rb.transform();
            t.setPosition(pose.position);
            t.setRotation(pose.rotation);
            // Read back after writing, since passing through parent transforms can round the
            // values. Otherwise the exact comparison in `syncBodyIn` would take the difference for
            // a move by game code.
            b.objectPose = objectPose(t);
            // With the lowest static collider at y = -5, a body is lost below -105. Without static
            // colliders there is no such floor.
            if (!floor.empty && pose.position.y < floor.min.y - kFallMargin) {
                setLost(b, "fell below the world");
                continue;
            }
        }
        Rigidbody::State& st = rb.state();
        st.velocity = fromBt(body.getLinearVelocity());
        st.angularVelocity = fromBt(body.getAngularVelocity());
        // A kinematic body never reports itself as sleeping.
        st.sleeping = !b.kinematic && !body.isActive();
    }
}

void BulletPhysics::step(float seconds) {
    flushPending();
    // There is no world until a first component has been flushed, so an empty scene costs nothing
    // here.
    if (!world_) return;
    syncIn();
    // With no sub-steps Bullet makes exactly one step of this length.
    world_->stepSimulation(seconds, 0);
    syncOut();
    collectEvents();
}

}  // namespace bullet
}  // namespace rt
