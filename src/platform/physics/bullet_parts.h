// Inner parts of the Bullet back end, shared by its source files: conversions, collision groups, the
// records kept for each collider and body, and shape building.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ref.h"

namespace rt {

class Log;
class Transform;

namespace bullet {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

struct Pose {
    Vec3 position;
    Quat rotation;
    friend bool operator==(const Pose&, const Pose&) = default;
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose inverse() const {
        Quat r = rotation.inverse();
        return {r * -position, r};
    }
    btTransform bt() const { return btTransform(toBt(rotation), toBt(position)); }
};
inline Pose fromBt(const btTransform& t) {
    return {fromBt(t.getOrigin()), fromBt(t.getRotation())};
}

// Who may touch whom. Static things never meet static things; kinematic bodies push only dynamic ones;
// triggers on a body meet everything, static triggers everything that moves.
enum Group : int {
    kStatic = 1 << 6,
    kDynamic = 1 << 7,
    kKinematic = 1 << 8,
    kTriggerStatic = 1 << 9,
    kTriggerBody = 1 << 10,
};
int maskFor(int group);
constexpr int kTriggers = kTriggerStatic | kTriggerBody;

// What a btCollisionObject's user index says its user pointer is.
enum Owner : int { kColliderOwner = 1, kBodyOwner = 2 };

// A transform and its parents as last seen, compared member by member so that an unmoved static
// collider costs a few comparisons a step: bit for bit first, which settles an unmoved link at once,
// then as numbers (a zero's sign may flip unmoved; a captured value that is not a number always reads
// as changed). Chains deeper than the links kept are compared by their world placement instead.
class TransformWatch {
public:
    void capture(const Transform& t);
    bool changed(const Transform& t) const;

private:
    static constexpr int kLinks = 4;
    struct Link {
        const Transform* transform = nullptr;
        const Transform* parent = nullptr;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::array<Link, kLinks> links_{};
    int count_ = 0;
    bool deep_ = false;
    bool broken_ = false;  // a captured value is not a finite number
    Pose world_;
    Vec3 worldScale_;
};

struct Shape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    float volume = 0;  // for the automatic centre of mass
};

// The collider's shape at the object's scale; a zero, negative or non-finite size is clamped with a
// warning naming the object. On a body a mesh becomes its convex hull.
std::unique_ptr<Shape> makeShape(Collider& collider, Vec3 lossyScale, bool onBody, Log& log);
// The collider's pose in the world: its object's, moved by its scaled centre.
Pose colliderPose(const Collider& collider);
// Whether a point in the world lies inside a solid shape placed at `pose` (meshes have no inside).
bool shapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point);

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    uint64_t id = 0;  // creation order: events come out in a repeatable order
    bool trigger = false;
    BodyEntry* body = nullptr;  // the body it moves with
    std::unique_ptr<Shape> shape;
    std::unique_ptr<btCollisionObject> object;  // static solids and all triggers have one of their own
    int raySlot = -1;                           // a static one's place in the ray grid
    int group = 0;
    TransformWatch watch;
    Vec3 scale;  // the object's scale the shape was made for
};

// Kinematic bodies are moved through their motion state: Bullet reads it before each step and works out
// the velocity that pushes dynamic bodies.
struct MotionState final : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform& t) override { pose = t; }
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    MotionState motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids;  // child i of the compound is solids[i]
    std::vector<ColliderEntry*> triggers;
    bool inWorld = false;
    bool dirty = true;  // the compound or the mass properties must be rebuilt
    // What the body was built with.
    bool kinematic = false;
    float mass = 1;
    uint32_t centerOfMassVersion = 0;
    bool useGravity = true;
    float drag = -1, angularDrag = -1;
    Vec3 com;             // in the object's frame
    Pose objectPose;      // the object's pose as last written or seen
    Vec3 velocityBefore;  // before the step, for a contact's relative velocity
    bool lost = false;    // far outside or below the world: asleep until moved back
    float massAsked = 1;  // the mass field as last read, to notice a change
};

// The body a Bullet object moves with (its own, or the one a trigger follows), or none.
const BodyEntry* ownerOf(const btCollisionObject* object);
// The collider behind a Bullet object; for a body, its solid child `childIndex`.
ColliderEntry* colliderOf(const btCollisionObject* object, int childIndex);

}  // namespace bullet
}  // namespace rt
