#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

namespace rt::bullet {

namespace {

constexpr float kLongestRay = 200000.0f;
constexpr size_t kFirstStack = 64;  // deeper than a balanced tree of a city's colliders

class ClosestHit final : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestHit(const btVector3& from, const btVector3& to, const RayQuery& query)
        : ClosestRayResultCallback(from, to), query_(query) {
        m_collisionFilterGroup = kStatic | kDynamic | kKinematic | kTriggers;
        m_collisionFilterMask =
            query.hitTriggers ? m_collisionFilterGroup : (kStatic | kDynamic | kKinematic);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(proxy->m_collisionFilterGroup & m_collisionFilterMask)) return false;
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

// A walk of the broadphase's two trees, nearest branch first, that stops going down a branch once it
// lies beyond the closest hit so far: a short ray in a city crosses the bounds of many branches, and
// Bullet's own walk visits them all to the ray's end. Boxes — nearly every collider of a city — are met
// by a slab test instead of a general convex cast, which is many times dearer.
class RayWalk {
public:
    RayWalk(const btVector3& from, const btVector3& to, ClosestHit& hits,
            std::vector<const btDbvtNode*>& stack)
        : from_(from), to_(to), hits_(hits), stack_(stack) {
        if (stack_.size() < kFirstStack) stack_.resize(kFirstStack);
        btVector3 d = to - from;
        for (int i = 0; i < 3; ++i) inverse_[i] = d[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / d[i];
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
    }

    void walk(const btDbvt& tree) {
        if (!tree.m_root) return;
        size_t top = 0;
        stack_[top++] = tree.m_root;
        while (top > 0 && hits_.m_closestHitFraction > btScalar(0)) {
            const btDbvtNode* node = stack_[--top];
            if (node->isleaf()) {
                process(static_cast<const btBroadphaseProxy*>(node->data));
                continue;
            }
            if (top + 2 > stack_.size()) stack_.resize(stack_.size() * 2);
            btScalar closest = hits_.m_closestHitFraction, near0, near1;
            bool reached0 = enters(node->childs[0]->volume, closest, near0);
            bool reached1 = enters(node->childs[1]->volume, closest, near1);
            // The nearer child goes on top, so that it is walked first and its hits prune the other.
            if (reached0 && reached1) {
                bool oneFirst = near1 < near0;
                stack_[top++] = node->childs[oneFirst ? 0 : 1];
                stack_[top++] = node->childs[oneFirst ? 1 : 0];
            } else if (reached0) {
                stack_[top++] = node->childs[0];
            } else if (reached1) {
                stack_[top++] = node->childs[1];
            }
        }
    }

private:
    // Whether the ray meets the bounds before `closest`, and where it enters them: the slab test, with
    // no branch but the answer.
    bool enters(const btDbvtVolume& bounds, btScalar closest, btScalar& enter) const {
        const btVector3 &lo = bounds.Mins(), &hi = bounds.Maxs();
        btScalar x1 = (lo.x() - from_.x()) * inverse_.x(), x2 = (hi.x() - from_.x()) * inverse_.x();
        btScalar y1 = (lo.y() - from_.y()) * inverse_.y(), y2 = (hi.y() - from_.y()) * inverse_.y();
        btScalar z1 = (lo.z() - from_.z()) * inverse_.z(), z2 = (hi.z() - from_.z()) * inverse_.z();
        btScalar in =
            std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), btScalar(0)));
        btScalar out =
            std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), closest));
        enter = in;
        return in <= out;
    }

    void process(const btBroadphaseProxy* proxy) {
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
    btTransform fromPose_, toPose_;
    ClosestHit& hits_;
    std::vector<const btDbvtNode*>& stack_;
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
    RayWalk walk(from, to, callback, rayStack_);
    walk.walk(broadphase_->m_sets[0]);
    walk.walk(broadphase_->m_sets[1]);
    if (!callback.hasHit() || !callback.hit) return false;
    hit.collider = callback.hit->ref;
    hit.object = Ref<SceneObject>(callback.hit->collider->object());
    hit.point = fromBt(callback.m_hitPointWorld);
    hit.normal = fromBt(callback.m_hitNormalWorld).normalized();
    hit.distance = callback.m_closestHitFraction * length;
    return true;
}

}  // namespace rt::bullet
