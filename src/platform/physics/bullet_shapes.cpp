/*
 * Turns colliders into Bullet shapes, places them in the world and notices when their transforms
 * move. makeShape picks the Bullet shape by the collider's runtime class, passes the scaled sizes
 * of boxes, spheres and capsules through SizeCheck, and falls back to a small box when it can
 * build nothing else. Scale is baked into the shape, so colliderPose gives only position and
 * rotation, and a change of scale needs a new shape. TransformWatch works in two steps: capture
 * records a transform and its parents, and changed compares against that record. maskFor and
 * shapeContains stand apart, as lookups for collision filtering and for rays that start inside a
 * shape.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"

namespace rt::bullet {

namespace {

constexpr float kMinSize = 0.01f;
constexpr float kMaxSize = 100000.0f;
constexpr float kDefaultMargin = 0.04f;

std::string text(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// A usable length: a negative one by its size, a zero or not-a-number one at the smallest size.
float usableLength(float v) {
    // Tested first because every comparison with NaN is false, so std::clamp would hand the NaN
    // back. Infinity needs no such case: it clamps to kMaxSize.
    if (std::isnan(v)) return kMinSize;
    return std::clamp(std::fabs(v), kMinSize, kMaxSize);
}

bool usable(float v) {
    return std::isfinite(v) && v >= kMinSize && v <= kMaxSize;
}

class SizeCheck {
public:
    SizeCheck(const Collider& c, Log& log) : collider_(c), log_(log) {}
    float length(float v, const char* what) {
        if (usable(v)) return v;
        float fixed = usableLength(v);
        log_.warning(std::string(collider_.classInfo().name()) + " on \"" + collider_.object().path() +
                     "\": " + what + " " + std::to_string(v) + " is not a usable size; clamped to " +
                     std::to_string(fixed));
        return fixed;
    }
    // One warning covers the whole vector, and only the bad components change: (2, 0, -3) becomes
    // (2, 0.01, 3).
    Vec3 size(Vec3 v, const char* what) {
        if (usable(v.x) && usable(v.y) && usable(v.z)) return v;
        Vec3 fixed{usableLength(v.x), usableLength(v.y), usableLength(v.z)};
        log_.warning(std::string(collider_.classInfo().name()) + " on \"" + collider_.object().path() +
                     "\": " + what + " " + text(v) + " is not a usable size; clamped to " + text(fixed));
        return fixed;
    }

private:
    const Collider& collider_;
    Log& log_;
};

std::unique_ptr<btCollisionShape> smallBox() {
    // btBoxShape takes half extents, so this box is 0.02 across, and its margin of 0.005 stays
    // inside it.
    auto box = std::make_unique<btBoxShape>(btVector3(kMinSize, kMinSize, kMinSize));
    box->setMargin(kMinSize * 0.5f);
    return box;
}

// Triangles with an index out of range or a non-finite corner are dropped, while the vertices keep
// their numbering, so the indices that remain need no remapping.
void fillMesh(const MeshCollider& c, const Mesh& mesh, Vec3 scaleBy, Shape& out, Log& log) {
    size_t bad = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], d = mesh.indices[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || d >= mesh.vertices.size() ||
            !mesh.vertices[a].finite() || !mesh.vertices[b].finite() || !mesh.vertices[d].finite()) {
            ++bad;
            continue;
        }
        for (uint32_t v : {a, b, d}) out.indices.push_back(static_cast<int>(v));
    }
    // One or two indices left over at the end count as one more broken triangle: 7 indices with
    // one bad triangle report 2.
    if (bad || mesh.indices.size() % 3)
        log.warning("MeshCollider on \"" + c.object().path() + "\": mesh \"" + mesh.name + "\" has " +
                    std::to_string(bad + (mesh.indices.size() % 3 ? 1 : 0)) + " broken triangles; left out");
    out.vertices.reserve(mesh.vertices.size() * 3);
    for (Vec3 v : mesh.vertices) {
        // A non-finite vertex still takes its slot, as zeros; skipping it would shift every later
        // index.
        Vec3 s = v.finite() ? scale(v, scaleBy) : Vec3{};
        out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
    }
}

}  // namespace

// Bullet's default filter pairs two objects only when each one's mask holds the other's group, so
// a pair must be allowed or dropped on both sides. Static and kinematic groups leave each other
// out here, and an unknown group meets nothing.
int maskFor(int group) {
    switch (group) {
        case kStatic:
            return kDynamic | kTriggerBody;
        case kDynamic:
            return kStatic | kDynamic | kKinematic | kTriggers;
        case kKinematic:
            return kDynamic | kTriggers;
        case kTriggerStatic:
            return kDynamic | kKinematic | kTriggerBody;
        case kTriggerBody:
            return kStatic | kDynamic | kKinematic | kTriggers;
        default:
            return 0;
    }
}

namespace {

bool finiteQuat(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Records the chain from the transform up through its parents, at most kLinks long. If parents
// remain beyond that, the world pose and scale are kept as well, and changed compares those
// instead of the links.
void TransformWatch::capture(const Transform& t) {
    count_ = 0;
    broken_ = false;
    const Transform* at = &t;
    for (; at && count_ < kLinks; at = at->parent()) {
        links_[count_++] = {at, at->parent(), at->localPosition, at->localRotation, at->localScale};
        broken_ = broken_ || !at->localPosition.finite() || !finiteQuat(at->localRotation) ||
                  !at->localScale.finite();
    }
    deep_ = at != nullptr;
    if (deep_) world_ = {t.position(), t.rotation()}, worldScale_ = t.lossyScale();
}

// Walks the chain in the order capture stored it. The pointer is compared before at->parent() is
// read, so a chain that has ended is never dereferenced, and a new parent at any recorded link
// counts as a change.
bool TransformWatch::changed(const Transform& t) const {
    if (deep_) return !(Pose{t.position(), t.rotation()} == world_) || !(t.lossyScale() == worldScale_);
    const Transform* at = &t;
    for (int i = 0; i < count_; ++i) {
        const Link& l = links_[i];
        if (at != l.transform || at->parent() != l.parent) return true;
        // Equal bytes are a quick yes; otherwise == decides, so 0 against -0 is no change. broken_
        // turns the shortcut off because a NaN has equal bytes yet differs from itself: such a
        // transform keeps reporting a change.
        bool asSeen = !broken_ && sameBits(at->localPosition, l.position) &&
                      sameBits(at->localRotation, l.rotation) && sameBits(at->localScale, l.scale);
        if (!asSeen && (!(at->localPosition == l.position) || !(at->localRotation == l.rotation) ||
                        !(at->localScale == l.scale)))
            return true;
        at = at->parent();
    }
    return at != nullptr;
}

// The centre is scaled before it is rotated. With centre (0, 1, 0), scale 2 and no rotation, an
// object at (5, 0, 0) puts its shape at (5, 2, 0). The scale keeps its sign here, so mirroring
// moves the centre to the other side.
Pose colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    Quat rotation = t.rotation();
    return {t.position() + rotation * scale(c.center, t.lossyScale()), rotation};
}

std::unique_ptr<Shape> makeShape(Collider& collider, Vec3 lossyScale, bool onBody, Log& log) {
    auto out = std::make_unique<Shape>();
    SizeCheck check(collider, log);
    Vec3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        Vec3 size = check.size(scale(box->size, s), "size");
        Vec3 half = size * 0.5f;
        auto shape = std::make_unique<btBoxShape>(toBt(half));
        // The margin is a fifth of the smallest half extent, capped at kDefaultMargin, so a thin
        // box is not swallowed by it: a half extent of 0.1 gives 0.02, and 1 gives 0.04.
        shape->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
        out->volume = size.x * size.y * size.z;
        out->shape = std::move(shape);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
        // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1, 3,
        // 2) becomes 1.5.
        float r = check.length(sphere->radius * std::max({s.x, s.y, s.z}), "radius");
        out->volume = 4.0f / 3.0f * kPi * r * r * r;
        out->shape = std::make_unique<btSphereShape>(r);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
        int axis = static_cast<int>(capsule->direction);
        float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float r = check.length(capsule->radius * across, "radius");
        float h = check.length(capsule->height * along, "height");
        // Bullet measures a capsule's height between the cap centres, so both caps come off:
        // height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a
        // sphere.
        float cylinder = std::max(h - 2 * r, 0.0f);
        out->volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
        if (axis == 0)
            out->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
            out->shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            out->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(&collider)) {
        MeshPtr mesh = meshCollider->mesh;
        if (!mesh)
            if (auto* filter = collider.getComponent<MeshFilter>()) mesh = filter->mesh;
        // Takes the signed scale, not the absolute one, so a mirrored object gets a mirrored mesh.
        if (mesh) fillMesh(*meshCollider, *mesh, lossyScale, *out, log);
        if (!mesh || out->indices.empty()) {
            log.warning("MeshCollider on \"" + collider.object().path() +
                        "\" has no triangles; it collides as a small box");
            out->shape = smallBox();
        } else if (onBody || meshCollider->convex) {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update on each point; recalcLocalAabb then does it
            // once for them all.
            for (size_t i = 0; i + 2 < out->vertices.size(); i += 3)
                hull->addPoint(btVector3(out->vertices[i], out->vertices[i + 1], out->vertices[i + 2]),
                               false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 e = hi - lo;
            // The volume of the box around the hull, which is at least that of the hull itself.
            out->volume = e.x() * e.y() * e.z();
            out->shape = std::move(hull);
        } else {
            int triangles = static_cast<int>(out->indices.size() / 3);
            int vertices = static_cast<int>(out->vertices.size() / 3);
            // Bullet keeps pointers into these two vectors instead of copying them, so they must
            // not be resized or freed while the shape lives. That is why the Shape holds the
            // arrays and the mesh interface along with the shape.
            out->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                triangles, out->indices.data(), 3 * sizeof(int), vertices, out->vertices.data(),
                3 * sizeof(btScalar));
            out->shape = std::make_unique<btBvhTriangleMeshShape>(out->meshInterface.get(), true);
        }
    } else {
        log.warning(std::string(collider.classInfo().name()) + " on \"" + collider.object().path() +
                    "\" is not a shape physics knows; it collides as a small box");
        out->shape = smallBox();
    }
    return out;
}

// Tests the point in the shape's own space, with the surface counted as inside. Hulls, triangle
// meshes and other types answer false, so a ray that starts within one can still hit it.
bool shapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
    btVector3 p = pose.invXform(point);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length() <= static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            int axis = c.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // The nearest point on the segment between the cap centres. With radius and half
            // height both 0.5, a point 0.9 up the axis clamps to 0.5, lies 0.4 away and is inside.
            onAxis[axis] = btClamped(p[axis], -c.getHalfHeight(), c.getHalfHeight());
            return (p - onAxis).length() <= c.getRadius();
        }
        default:
            return false;
    }
}

}  // namespace rt::bullet
