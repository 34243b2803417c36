// Sparks from a crash into a wall, a post or a car: a shower of small glowing bits from the point of contact,
// as many and as fast as the impact was hard, that fly, fall and burn out in little more than half a second.
// They come from a pool made when the vehicle starts, so a crash makes no objects.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class CrashSparks final : public rt::Component {
    RT_CLASS(CrashSparks)
public:
    static void describe(rt::Describer<CrashSparks>& d);

    int maxSparks = 24;
    float minImpact = 3;    // m/s: softer bumps throw none
    float hardImpact = 20;  // m/s: throws them all, the fastest
    float life = 0.6f;      // seconds
    float size = 0.3f;      // metres, at their brightest
    rt::Color color = rt::Color::rgb(255, 200, 90);
    int burning = 0;  // sparks in the air now
    int thrown = 0;   // sparks thrown since the start

    void start() override;
    void update() override;
    void onCollisionEnter(const rt::Collision& collision) override;

private:
    struct Spark {
        rt::Ref<rt::SceneObject> object;
        rt::Vec3 velocity;
        float age = 0;
    };
    std::vector<Spark> pool_;
};

}  // namespace game
