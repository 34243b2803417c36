/*
 * Assembles the object tree for one vehicle, once for a SceneBuilder and once for a live World.
 * Both entry points wrap their own way of creating objects in a callback and hand it to one shared
 * routine, so the two kinds of vehicle cannot drift apart. The root carries collider, rigid body
 * and controller; the child objects only carry meshes.
 */
#include "platform/drive/vehicle_builder.h"

#include <functional>

#include "platform/drive/vehicle_controller.h"
#include "platform/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace rt {

namespace {

using MakeObject = std::function<SceneObject&(std::string, SceneObject*)>;

constexpr float kClearance = 0.45f;  // the body's underside above the ground line

void shape(SceneObject& o, MeshPtr mesh, Color color) {
    o.addComponent<MeshFilter>().mesh = std::move(mesh);
    o.addComponent<MeshRenderer>().material.color = color;
}

// The plain box's stripe and windscreen.
void addTrim(const MakeObject& make, SceneObject& body, const VehicleLook& look, float h) {
    SceneObject& stripe = make("Stripe", &body);
    stripe.transform().localPosition = {0, -h * 0.15f, 0};
    shape(stripe, meshes::box({look.size.x + 0.02f, 0.25f, look.size.z + 0.02f}), look.trim);
    SceneObject& glass = make("Windscreen", &body);
    glass.transform().localPosition = {0, h * 0.25f, look.size.z / 2 + 0.01f};
    shape(glass, meshes::box({look.size.x * 0.85f, h * 0.3f, 0.02f}), Color::rgb(40, 60, 80));
}

VehicleController& build(const MakeObject& make, const std::string& name, const VehicleLook& look) {
    SceneObject& root = make(name, nullptr);
    float h = look.size.y - kClearance;
    auto& box = root.addComponent<BoxCollider>();
    box.size = {look.size.x, h, look.size.z};
    // Heights are measured from the ground line, then lowered by originHeight to become local to
    // the root. With the default look h is 2.3 - 0.45 = 1.85, so the centre is at 0.45 + 0.925 =
    // 1.375 and the underside at 0.45.
    box.center = {0, kClearance - look.originHeight + h / 2, 0};
    auto& rb = root.addComponent<Rigidbody>();
    rb.mass = look.mass;
    rb.angularDrag = 0.5f;
    auto& vehicle = root.addComponent<VehicleController>();
    vehicle.originHeight = look.originHeight;
    // The controller hands this height to the rigid body in start(), as a point local to the root,
    // so it has to be shifted before then.
    vehicle.centerOfMassHeight -= look.originHeight;

    SceneObject& body = make("Body", &root);
    if (look.model) {
        // A model has its origin on the ground line, not at the box's centre; it also gets no
        // stripe or windscreen, so look.trim goes unused.
        body.transform().localPosition = {0, -look.originHeight, 0};
        shape(body, look.model, look.body);
    } else {
        body.transform().localPosition = box.center;
        shape(body, meshes::box(box.size), look.body);
        addTrim(make, body, look, h);
    }

    // The four wheels share their meshes: one draw call for the tyres, one for the hubs.
    MeshPtr tyreMesh = meshes::cylinder(vehicle.wheelRadius, 0.3f, 14);
    MeshPtr hubMesh = meshes::box({0.35f, 0.02f, 0.12f});
    // VehicleController::layOutWheels finds the wheels by these exact names, and update() then
    // places them each frame, so no position is set here. A renamed wheel would stay at the root's
    // origin.
    for (const char* wheelName : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
        SceneObject& wheel = make(wheelName, &root);
        SceneObject& tyre = make("Tyre", &wheel);
        // Lays the cylinder on its side, its axis along the axle, so that the controller's spin
        // about the wheel's right axis rolls it.
        tyre.transform().localRotation = Quat::axisAngle(Vec3::forward(), 90);
        shape(tyre, tyreMesh, Color::rgb(25, 25, 25));
        SceneObject& hub = make("Hub", &tyre);
        // In the tyre's turned frame y runs along the axle: half the 0.3 width is 0.15, so the
        // 0.02 thick hub sits just outside the tyre's face.
        hub.transform().localPosition = {0, 0.16f, 0};
        shape(hub, hubMesh, Color::rgb(180, 180, 185));
    }
    return vehicle;
}

}  // namespace

VehicleController& makeVehicle(SceneBuilder& builder, const std::string& name, const VehicleLook& look) {
    return build([&](std::string n,
                     SceneObject* parent) -> SceneObject& { return builder.object(std::move(n), parent); },
                 name, look);
}

VehicleController& makeVehicle(World& world, const std::string& name, const VehicleLook& look) {
    return build(
        [&](std::string n, SceneObject* parent) -> SceneObject& {
            return world.createObject(std::move(n), parent);
        },
        name, look);
}

}  // namespace rt
