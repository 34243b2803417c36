/*
 * Builds a menu ambulance as one object with four wheels as children, so a caller can move, hide
 * or list it whole. Positioning it is left to the caller.
 */
#include "content/ambulance_model.h"

#include "content/menu_data.h"
#include "platform/mesh.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace content {

namespace {
constexpr rt::Vec3 kWheels[] = {
    {-0.98f, 0.42f, 1.7f}, {0.98f, 0.42f, 1.7f}, {-0.98f, 0.42f, -1.7f}, {0.98f, 0.42f, -1.7f}};
}  // namespace

rt::SceneObject& ambulanceModel(rt::SceneBuilder& b, rt::SceneObject& parent, const VehicleEntry& vehicle,
                                const std::string& name) {
    rt::SceneObject& model = b.object(name, &parent);
    model.addComponent<rt::MeshFilter>().mesh = b.world().meshAssets().get(vehicle.model);
    // The white parts take the vehicle's colour.
    model.addComponent<rt::MeshRenderer>().material.color = vehicle.color;
    // The count is written out here and must match the entries of kWheels.
    for (int w = 0; w < 4; ++w) {
        rt::SceneObject& wheel = b.object("Wheel" + std::to_string(w), &model);
        wheel.transform().localPosition = kWheels[w];
        wheel.addComponent<rt::MeshFilter>().mesh = b.world().meshAssets().get("wheel");
        wheel.addComponent<rt::MeshRenderer>();
    }
    return model;
}

}  // namespace content
