// Transform: local position, rotation and scale, a parent and children by index. World values are
// computed through the parent chain.
#pragma once

#include <vector>

#include "platform/math.h"

namespace rt {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& object() const { return owner_; }
    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const;  // checked
    // The live list, not a copy: setParent on one of these children changes it under a loop, so
    // walk a copy when moving them.
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    // Keeps the world placement when asked to, the local values otherwise.
    void setParent(Transform* parent, bool keepWorld = false);

    // These may be written directly, as Tweens does with localScale, since world values are worked
    // out anew on each call. A rotation written here is not normalized, as setRotation would do.
    Vec3 localPosition = Vec3::zero();
    Quat localRotation = Quat::identity();
    Vec3 localScale = Vec3::one();

    // Inline: most objects have no parent, and these are asked for many times a step.
    Vec3 position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }
    void setPosition(Vec3 world);
    Quat rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void lookAt(Vec3 worldPoint, Vec3 up = Vec3::up());

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Directions are turned only: scale and position have no effect, so a unit vector keeps its
    // length.
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

private:
    friend class SceneObject;
    SceneObject& owner_;
    Transform* parent_ = nullptr;
    // Sibling order; UI hit tests walk it, and a later child wins over an earlier one.
    std::vector<Transform*> children_;
};

}  // namespace rt
