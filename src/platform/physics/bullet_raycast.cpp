#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

namespace rt::bullet {

namespace {

constexpr float kLongestRay = 200000.0f;
constexpr btScalar kBoundsSlack = 0.01f;  // metres beyond the closest hit at which bounds are still tested

class ClosestHit final : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestHit(const btVector3& from, const btVector3& to, const RayQuery& query)
        : ClosestRayResultCallback(from, to), query_(query) {
        m_collisionFilterGroup = kStatic | kDynamic | kKinematic | kTriggers;
        m_collisionFilterMask =
            query.hitTriggers ? m_collisionFilterGroup : (kStatic | kDynamic | kKinematic);
    }

    // What the query can meet at all, by group alone: tested before anything dearer.
    bool wants(const btBroadphaseProxy& proxy) const {
        return (proxy.m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!wants(*proxy)) return false;
        if (!query_.ignore) return true;
        const BodyEntry* owner = ownerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return !owner || owner->rb != query_.ignore;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* e = colliderOf(r.m_collisionObject, child);
        if (!e) return m_closestHitFraction;
        // A ray that starts inside a solid shape does not see it, so a car's own body does not block
        // a ray cast from its middle.
        btTransform pose = r.m_collisionObject->getWorldTransform();
        if (e->body && !e->object) {
            const btCompoundShape& compound = *e->body->compound;
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                if (compound.getChildShape(i) == e->shape->shape.get())
                    pose = pose * compound.getChildTransform(i);
        }
        if (shapeContains(*e->shape->shape, pose, m_rayFromWorld)) return m_closestHitFraction;
        hit = e;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    ColliderEntry* hit = nullptr;

private:
    const RayQuery& query_;
};

// Where a ray enters a box, as a share of the ray, with the face's normal; false when it misses the box
// or starts inside it (a collider that holds the ray's origin is not hit).
bool enterBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
              btScalar& fraction, btVector3& normal) {
    btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
    btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int face = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < SIMD_EPSILON) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
        btScalar near = std::min(t1, t2), far = std::max(t1, t2);
        if (near > enter) enter = near, face = i, side = d[i] > 0 ? -1 : 1;
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    if (face < 0 || enter < 0 || enter > 1) return false;
    btVector3 local(0, 0, 0);
    local[face] = side;
    normal = pose.getBasis() * local;
    fraction = enter;
    return true;
}

// A ray against the bodies and the static colliders the grid offers it. Each object is tested against
// its broadphase bounds first, and only while they start before the closest hit so far; boxes — nearly
// every collider of a city — are met by a slab test instead of a general convex cast, which is many
// times dearer.
class RayTest final : public RayGrid::Visitor {
public:
    RayTest(const btVector3& from, const btVector3& to, ClosestHit& hits)
        : from_(from), to_(to), hits_(hits) {
        btVector3 d = to - from;
        for (int i = 0; i < 3; ++i) inverse_[i] = d[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / d[i];
        slack_ = kBoundsSlack / std::max(d.length(), kBoundsSlack);
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
    }

    btScalar closest() const override { return hits_.m_closestHitFraction; }

    // The bounds are met in floats rounded otherwise than the shape's own test, so an object that lies
    // a hair nearer than the closest hit may seem to start behind it: objects are culled with some slack,
    // and the nearest hit does not hang on which object came first.
    void visit(btCollisionObject& object) override {
        auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
        if (proxy && hits_.wants(*proxy) && enters(proxy->leaf->volume, hits_.m_closestHitFraction + slack_))
            process(proxy);
    }

private:
    // Whether the ray meets the bounds before `closest`: the slab test, with no branch but the answer.
    bool enters(const btDbvtVolume& bounds, btScalar closest) const {
        const btVector3 &lo = bounds.Mins(), &hi = bounds.Maxs();
        btScalar x1 = (lo.x() - from_.x()) * inverse_.x(), x2 = (hi.x() - from_.x()) * inverse_.x();
        btScalar y1 = (lo.y() - from_.y()) * inverse_.y(), y2 = (hi.y() - from_.y()) * inverse_.y();
        btScalar z1 = (lo.z() - from_.z()) * inverse_.z(), z2 = (hi.z() - from_.z()) * inverse_.z();
        btScalar in =
            std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), btScalar(0)));
        btScalar out =
            std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), closest));
        return in <= out;
    }

    // Kept out of line so that the bounds test above stays small enough to inline into the loops over
    // bodies and cells, where most objects are turned away.
    [[gnu::noinline]] void process(const btBroadphaseProxy* proxy) {
        if (!hits_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            hitBox(object, static_cast<const btBoxShape&>(*shape), pose, nullptr);
            return;
        }
        // A body of boxes (a car's hull and cabin): each child by the slab test, named by its index.
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            bool boxes = true;
            for (int i = 0; i < compound.getNumChildShapes() && boxes; ++i)
                boxes = compound.getChildShape(i)->getShapeType() == BOX_SHAPE_PROXYTYPE;
            if (boxes) {
                for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                    btCollisionWorld::LocalShapeInfo child{0, i};
                    hitBox(object, static_cast<const btBoxShape&>(*compound.getChildShape(i)),
                           pose * compound.getChildTransform(i), &child);
                }
                return;
            }
        }
        btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape, pose, hits_);
    }

    void hitBox(const btCollisionObject* object, const btBoxShape& box, const btTransform& pose,
                btCollisionWorld::LocalShapeInfo* child) {
        btScalar fraction;
        btVector3 normal;
        if (!enterBox(box, pose, from_, to_, fraction, normal) || fraction > hits_.m_closestHitFraction)
            return;
        btCollisionWorld::LocalRayResult result(object, child, normal, fraction);
        hits_.addSingleResult(result, true);
    }

    btVector3 from_, to_, inverse_;
    btScalar slack_;  // kBoundsSlack as a share of the ray
    btTransform fromPose_, toPose_;
    ClosestHit& hits_;
};

}  // namespace

bool BulletPhysics::raycast(const Ray& ray, const RayQuery& query, RaycastHit& hit) {
    hit = {};
    flushPending();
    if (!world_) return false;
    Vec3 dir = ray.direction.normalized();
    if (!ray.origin.finite() || !dir.finite() || dir.sqrLength() < 0.5f) return false;
    float length = std::isfinite(query.maxDistance) ? query.maxDistance : kLongestRay;
    if (!(length > 0)) return false;
    btVector3 from = toBt(ray.origin), to = toBt(ray.origin + dir * length);
    ClosestHit callback(from, to, query);
    RayTest test(from, to, callback);
    // The body a query ignores is passed over before its bounds are tested.
    for (const auto& b : bodies_)
        if (b->inWorld && b->rb != query.ignore && test.closest() > 0) test.visit(*b->body);
    for (ColliderEntry* e : followers_)
        if (test.closest() > 0) test.visit(*e->object);
    rayGrid_.walk(from, to, test);
    if (!callback.hasHit() || !callback.hit) return false;
    hit.collider = callback.hit->ref;
    hit.object = Ref<SceneObject>(callback.hit->collider->object());
    hit.point = fromBt(callback.m_hitPointWorld);
    hit.normal = fromBt(callback.m_hitNormalWorld).normalized();
    hit.distance = callback.m_closestHitFraction * length;
    return true;
}

}  // namespace rt::bullet
