#include "level/crash_sparks.h"

#include <algorithm>
#include <cmath>

#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace game {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kFlat = 0.7f;   // the up part of a contact's normal above which it is the ground
constexpr float kFastest = 12;  // m/s a spark leaves a hard crash at
}  // namespace

void CrashSparks::describe(rt::Describer<CrashSparks>& d) {
    d.base<rt::Component>()
        .field("maxSparks", &CrashSparks::maxSparks)
        .field("minImpact", &CrashSparks::minImpact)
        .field("hardImpact", &CrashSparks::hardImpact)
        .field("life", &CrashSparks::life)
        .field("size", &CrashSparks::size)
        .field("burning", &CrashSparks::burning)
        .field("thrown", &CrashSparks::thrown);
}

void CrashSparks::start() {
    rt::MeshPtr mesh = rt::meshes::box();
    for (int i = 0; i < maxSparks; ++i) {
        // In the world, not on the vehicle: a spark flies on its own once thrown.
        rt::SceneObject& o = world().createObject("Spark");
        o.addComponent<rt::MeshFilter>().mesh = mesh;
        auto& r = o.addComponent<rt::MeshRenderer>();
        r.material.color = color;
        r.material.unlit = true;
        r.material.emission = 1;
        r.castShadows = false;
        o.setActive(false);
        pool_.push_back({o, {}, 0});
    }
}

void CrashSparks::onCollisionEnter(const rt::Collision& collision) {
    float impact = collision.relativeVelocity.length();
    if (impact < minImpact || collision.contacts.empty()) return;
    float share = rt::clamp01((impact - minImpact) / std::max(hardImpact - minImpact, 0.1f));
    int count = std::max(1, static_cast<int>(std::lround(share * maxSparks)));
    const rt::ContactPoint& contact = collision.contacts.front();
    // A wall, a post, another car: not the kerb or the road met from above.
    if (std::abs(contact.normal.y) > kFlat) return;
    rt::Random& random = world().random();
    for (Spark& s : pool_) {
        if (count == 0) break;
        rt::SceneObject* o = s.object.get();
        if (!o || o->activeSelf()) continue;
        --count;
        ++thrown;
        // Away from what was hit and high up, in a wide fan: seen over the roof from behind.
        rt::Vec3 spread{random.range(-1.0f, 1.0f), random.range(1.5f, 3.0f), random.range(-1.0f, 1.0f)};
        s.velocity = (contact.normal + spread).normalized() *
                     (kFastest * (0.6f + 0.4f * share) * random.range(0.5f, 1.0f));
        s.age = 0;
        o->transform().setPosition(contact.point);
        o->setActive(true);
    }
}

void CrashSparks::update() {
    float dt = world().clock().deltaTime();
    burning = 0;
    for (Spark& s : pool_) {
        rt::SceneObject* o = s.object.get();
        if (!o || !o->activeSelf()) continue;
        s.age += dt;
        if (s.age >= life) {
            o->setActive(false);
            continue;
        }
        ++burning;
        s.velocity.y -= kGravity * dt;
        rt::Transform& t = o->transform();
        t.setPosition(t.position() + s.velocity * dt);
        // Stretched along its flight, shrinking as it burns out.
        float left = 1 - s.age / life;
        t.setRotation(rt::Quat::lookRotation(s.velocity.normalized()));
        t.localScale = {size * left, size * left, size * (1 + 1.5f * left)};
    }
}

}  // namespace game
