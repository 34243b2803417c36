// A small world with Bullet physics, ticked at 1/60 s the way the game runs, and helpers that build the
// objects the physics tests need.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace physics_test {

constexpr float kFrame = 1.0f / 60.0f;

class PhysicsWorld : public ::testing::Test {
protected:
    rt::World world;

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.1 s gives 66 frames even if the float product
        // lands a hair under 66.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }

    // One bare physics step and its events, without the frame's hooks around it.
    void step() {
        // The back end must finish its step before its events are taken and delivered, as the
        // hooks refuse events handed over from inside a step.
        world.physics().step(0.02f);
        std::vector<rt::PhysicsEvent> events;
        world.physics().takeEvents(events);
        world.deliverPhysicsEvents(events);
    }

    // Sizes are full extents: a box 1 deep at z 5 has its faces at 4.5 and 5.5. It is static until
    // body() gives it a rigidbody.
    rt::SceneObject& box(const std::string& name, rt::Vec3 position, rt::Vec3 size, bool trigger = false) {
        rt::SceneObject& o = world.createObject(name);
        o.transform().localPosition = position;
        auto& c = o.addComponent<rt::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }

    rt::Rigidbody& body(rt::SceneObject& o, float mass = 1, bool kinematic = false) {
        auto& rb = o.addComponent<rt::Rigidbody>();
        rb.mass = mass;
        rb.isKinematic = kinematic;
        return rb;
    }

    // The box is 1 thick, so its centre lies half a unit below the surface asked for.
    rt::SceneObject& ground(float top = 0) { return box("Ground", {0, top - 0.5f, 0}, {200, 1, 200}); }

    bool warned(const std::string& fragment) { return world.log().contains(rt::LogLevel::Warning, fragment); }
};

// Records what reaches it, in order, as "name:event:other".
class Recorder final : public rt::Component {
    RT_CLASS(Recorder)
public:
    static void describe(rt::Describer<Recorder>& d) { d.base<rt::Component>(); }
    // Must be set before the first event arrives, since note() writes through it unchecked.
    std::vector<std::string>* out = nullptr;
    bool frameHooks = false;

    void onTriggerEnter(rt::Collider& other) override { note("enter", other); }
    void onTriggerStay(rt::Collider& other) override { note("stay", other); }
    void onTriggerExit(rt::Collider& other) override { note("exit", other); }
    void onCollisionEnter(const rt::Collision& c) override {
        last = c;
        note("collision", *c.collider);
    }
    void fixedUpdate() override {
        if (frameHooks) out->push_back(object().name() + ":fixedUpdate");
    }
    void update() override {
        if (frameHooks) out->push_back(object().name() + ":update");
    }
    void lateUpdate() override {
        if (frameHooks) out->push_back(object().name() + ":lateUpdate");
    }
    rt::Collision last;

private:
    void note(const char* what, rt::Collider& other) {
        out->push_back(object().name() + ":" + what + ":" + other.object().name());
    }
};

inline int count(const std::vector<std::string>& list, const std::string& item) {
    int n = 0;
    // Only a match of the whole string counts, and each adds 1.
    for (const auto& s : list) n += s == item;
    return n;
}

}  // namespace physics_test
