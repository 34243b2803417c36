// The 3D primitives the scene builders place: coloured shapes on shared unit meshes (scaled by their
// transform, so a whole city of boxes is drawn instanced), solid boxes, trigger zones, models from
// assets/meshes, and flat ribbons along a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace rt {
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace content {

class WorldKit {
public:
    explicit WorldKit(rt::SceneBuilder& builder);

    rt::SceneBuilder& builder() const { return b_; }
    const rt::MeshPtr& unitBox() const { return box_; }
    const rt::MeshPtr& unitCylinder() const { return cylinder_; }
    const rt::MeshPtr& unitSphere() const { return sphere_; }

    // A drawn shape: `mesh` scaled to `size`, at `position` in `parent`, turned by `yaw` degrees.
    // `still` lets the renderer batch it once (scenery that never moves).
    rt::SceneObject& shape(const std::string& name, rt::SceneObject* parent, const rt::MeshPtr& mesh,
                           rt::Color color, rt::Vec3 position, rt::Vec3 size, float yaw = 0,
                           bool still = true);
    rt::SceneObject& box(const std::string& name, rt::SceneObject* parent, rt::Vec3 size, rt::Color color,
                         rt::Vec3 position, float yaw = 0, bool still = true);
    // A box that vehicles hit.
    rt::SceneObject& solid(const std::string& name, rt::SceneObject* parent, rt::Vec3 size, rt::Color color,
                           rt::Vec3 position, float yaw = 0);
    // An invisible zone that reports what enters, stays and leaves.
    rt::SceneObject& trigger(const std::string& name, rt::SceneObject* parent, rt::Vec3 size,
                             rt::Vec3 position, std::string_view tag, float yaw = 0);
    // A model from assets/meshes in a paint colour (its white parts take the colour).
    rt::SceneObject& model(const std::string& name, rt::SceneObject* parent, const std::string& mesh,
                           rt::Color color, rt::Vec3 position, float yaw = 0, bool still = true);

private:
    rt::SceneBuilder& b_;
    rt::MeshPtr box_, cylinder_, sphere_;
};

}  // namespace content
