#include <cmath>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

namespace rt::bullet {

namespace {

constexpr float kLongestRay = 200000.0f;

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
    world_->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hit) return false;
    hit.collider = callback.hit->ref;
    hit.object = Ref<SceneObject>(callback.hit->collider->object());
    hit.point = fromBt(callback.m_hitPointWorld);
    hit.normal = fromBt(callback.m_hitNormalWorld).normalized();
    hit.distance = callback.m_closestHitFraction * length;
    return true;
}

}  // namespace rt::bullet
