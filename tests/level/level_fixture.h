// A world for the level's small components, ticked at 1/60 s, with helpers for the objects they need.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace level_test {

constexpr float kFrame = 1.0f / 60.0f;

class LevelWorld : public ::testing::Test {
protected:
    rt::World world;

    void frames(int n, float frame = kFrame) {
        for (int i = 0; i < n; ++i) world.tick(frame);
    }
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    rt::SceneObject& object(const std::string& name, rt::Vec3 position = {},
                            const std::string& tag = "Untagged") {
        rt::SceneObject& o = world.createObject(name);
        o.transform().localPosition = position;
        o.setTag(tag);
        return o;
    }
    rt::SceneObject& zone(const std::string& name, rt::Vec3 position, rt::Vec3 size, const std::string& tag) {
        rt::SceneObject& o = object(name, position, tag);
        auto& c = o.addComponent<rt::BoxCollider>();
        c.size = size;
        c.isTrigger = true;
        return o;
    }
    // A moving thing that triggers see: a small box on a kinematic body.
    rt::SceneObject& mover(const std::string& name, rt::Vec3 position, const std::string& tag = "Untagged") {
        rt::SceneObject& o = object(name, position, tag);
        o.addComponent<rt::BoxCollider>().size = {1, 1, 1};
        auto& rb = o.addComponent<rt::Rigidbody>();
        rb.isKinematic = true;
        return o;
    }
    float heading(const rt::SceneObject& o) const { return o.transform().eulerAngles().y; }
};

// The smaller angle between two headings, in degrees.
inline float angleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

}  // namespace level_test
