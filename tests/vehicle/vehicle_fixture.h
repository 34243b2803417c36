// A flat test ground with one vehicle on it, driven through the keyboard or the on-screen controls the way
// a player drives, at 1/60 s a frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/camera.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/driving_controls.h"
#include "platform/drive/vehicle_builder.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace vehicle_test {

constexpr float kFrame = 1.0f / 60.0f;

class VehicleWorld : public ::testing::Test {
protected:
    rt::World world;
    rt::VehicleController* vehicle = nullptr;

    void SetUp() override {
        rt::SceneObject& ground = world.createObject("Ground");
        ground.transform().localPosition = {0, -0.5f, 0};
        ground.addComponent<rt::BoxCollider>().size = {400, 1, 800};
        vehicle = &rt::makeVehicle(world, "Ambulance");
    }

    rt::SceneObject& car() { return vehicle->object(); }
    rt::Rigidbody& body() { return *car().getComponent<rt::Rigidbody>(); }

    void run(float seconds) {
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    // Plays on until `done` holds or `seconds` have passed; true if it held.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.tick(kFrame);
        }
        return done();
    }
    void hold(rt::Key key, float seconds) {
        world.input().press(key);
        run(seconds);
        world.input().release(key);
    }
    // Puts a finger (the mouse unless another is named) on the on-screen button's middle and keeps it there.
    void press(rt::Button& button, int finger = rt::Input::kMouse) {
        world.input().touchDown(finger, world.ui().screenRect(button.object()).center());
    }
    void lift(int finger = rt::Input::kMouse) {
        if (std::optional<rt::Touch> t = world.input().touch(finger))
            world.input().touchUp(finger, t->position);
    }

    float upright() { return car().transform().up().y; }
    // Where the nose points, in degrees clockwise from +z.
    float heading() {
        rt::Vec3 f = car().transform().forward();
        return std::atan2(f.x, f.z) * rt::kRadToDeg;
    }
};

// The same ground with the on-screen driving controls and a chase camera, as a level has them.
class ControlsWorld : public VehicleWorld {
protected:
    rt::DrivingControls* controls = nullptr;
    rt::ChaseCamera* chase = nullptr;

    void SetUp() override {
        VehicleWorld::SetUp();
        rt::SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<rt::Canvas>();
        canvas.addComponent<rt::RectTransform>().stretch();
        controls = &rt::makeDrivingControls(world, canvas);
        rt::SceneObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<rt::Camera>();
        chase = &cam.addComponent<rt::ChaseCamera>();
        chase->target = rt::Ref<rt::SceneObject>(car());
        run(1);
    }
};

}  // namespace vehicle_test
