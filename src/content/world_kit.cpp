/*
 * Makes the 3D objects of a scene, each a scene object placed by its transform and given either
 * something to draw or a collider. box() and model() both end in shape(), which sets the
 * transform, mesh and material; solid() adds a collider to a drawn box, and trigger() makes a
 * collider with nothing to draw. The three unit meshes are made once, in the constructor, and
 * shared by the shapes that use them.
 */
#include "content/world_kit.h"

#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace content {

using rt::SceneObject;
using rt::Vec3;

WorldKit::WorldKit(rt::SceneBuilder& builder)
    : b_(builder),
      box_(rt::meshes::box()),
      cylinder_(rt::meshes::cylinder(0.5f, 1, 16)),
      sphere_(rt::meshes::sphere(0.5f, 12)) {}

SceneObject& WorldKit::shape(const std::string& name, SceneObject* parent, const rt::MeshPtr& mesh,
                             rt::Color color, Vec3 position, Vec3 size, float yaw, bool still) {
    SceneObject& o = b_.object(name, parent);
    o.transform().localPosition = position;
    o.transform().localScale = size;
    if (yaw != 0) o.transform().localRotation = rt::Quat::axisAngle(Vec3::up(), yaw);
    o.addComponent<rt::MeshFilter>().mesh = mesh;
    auto& r = o.addComponent<rt::MeshRenderer>();
    r.material.color = color;
    // A colour with alpha below one marks the material as transparent.
    r.material.transparent = color.a < 1;
    r.isStatic = still;
    return o;
}

SceneObject& WorldKit::box(const std::string& name, SceneObject* parent, Vec3 size, rt::Color color,
                           Vec3 position, float yaw, bool still) {
    return shape(name, parent, box_, color, position, size, yaw, still);
}

SceneObject& WorldKit::solid(const std::string& name, SceneObject* parent, Vec3 size, rt::Color color,
                             Vec3 position, float yaw) {
    SceneObject& o = box(name, parent, size, color, position, yaw);
    o.addComponent<rt::BoxCollider>();  // a unit box, scaled with its object
    return o;
}

SceneObject& WorldKit::trigger(const std::string& name, SceneObject* parent, Vec3 size, Vec3 position,
                               std::string_view tag, float yaw) {
    SceneObject& o = b_.object(name, parent);
    o.transform().localPosition = position;
    if (yaw != 0) o.transform().localRotation = rt::Quat::axisAngle(Vec3::up(), yaw);
    o.setTag(std::string(tag));
    auto& c = o.addComponent<rt::BoxCollider>();
    // The size goes on the collider because this object keeps its own scale; solid() does the
    // reverse, scaling the object around a unit collider.
    c.size = size;
    c.isTrigger = true;
    return o;
}

SceneObject& WorldKit::model(const std::string& name, SceneObject* parent, const std::string& mesh,
                             rt::Color color, Vec3 position, float yaw, bool still) {
    // Passing a scale of one keeps the model at the size it has in its mesh.
    return shape(name, parent, b_.world().meshAssets().get(mesh), color, position, Vec3::one(), yaw, still);
}

}  // namespace content
