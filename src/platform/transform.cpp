/*
 * Converts between an object's local placement and the world by walking up the parent chain on
 * each call, so a changed local value shows in its descendants at once, with nothing to refresh.
 * World setters store only local values, found through the parent's inverse. parent_ and the
 * parent's children_ must mirror each other; setParent relinks both.
 */
#include "platform/transform.h"

#include <algorithm>

#include "platform/check.h"

namespace rt {

Transform& Transform::child(int index) const {
    RT_CHECK(index >= 0 && index < childCount(), "child index " + std::to_string(index) + " out of range");
    return *children_[index];
}

// Compares pointers along the parent's list. A root answers 0, as a first child does.
int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A cycle would make the recursive world queries endless; starting at the new parent itself
    // also refuses `this`.
    for (Transform* p = parent; p; p = p->parent_)
        RT_CHECK(p != this, "a transform cannot be its own ancestor");
    // Read before relinking, since all three go through parent_.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // Under a parent squashed to nothing on an axis, the size it had is kept for when the parent grows.
        auto unscaled = [](float w, float p) { return p != 0 ? w / p : w; };
        // A world scale of 2 under a parent of scale 4 becomes a local 0.5.
        localScale = {unscaled(worldScale.x, ps.x), unscaled(worldScale.y, ps.y),
                      unscaled(worldScale.z, ps.z)};
    }
}

void Transform::setPosition(Vec3 world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

void Transform::setRotation(Quat world) {
    localRotation = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
}

// Multiplies axis by axis and leaves out rotations between the levels.
Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::translate(Vec3 delta, Space space) {
    if (space == Space::Self) delta = rotation() * delta;
    setPosition(position() + delta);
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        localRotation = (localRotation * q).normalized();
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::axisAngle(axis, degrees);
    if (space == Space::Self)
        localRotation = (localRotation * q).normalized();
    else
        setRotation(q * rotation());
}

void Transform::lookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - position();
    // Within about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(dir, up));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = localRotation * scale(localScale, local) + localPosition;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    // Undoes transformPoint's steps in reverse: move, rotation, then scale.
    p = localRotation.inverse() * (p - localPosition);
    // A zero scale has flattened its axis, so the coordinate comes back as 0 instead of a division
    // by zero.
    auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safe(p.x, localScale.x), safe(p.y, localScale.y), safe(p.z, localScale.z)};
}

}  // namespace rt
