/*
 * Turns collisions into sound and lasting dents. The start gathers the meshes, gives each its own
 * copy and squares the range; both must be done before a hit can dent anything. onCollisionEnter
 * reduces the impact to a strength, sets the sound volumes from it and hands OnMeshForce a force
 * from 0 to 1. OnMeshForce moves the vertices in the mesh itself, so the dents of successive
 * crashes add up.
 */
#include "level/vehicle_damage.h"

#include <memory>

#include "level/tags.h"
#include "platform/physics.h"
#include "platform/scene_object.h"

namespace game {

namespace {
constexpr float kFarCrash = 2;  // the hard crash sounds only for contacts this far from the middle
}

void VehicleDamage::describe(rt::Describer<VehicleDamage>& d) {
    d.base<rt::Component>()
        .field("maxMoveDelta", &VehicleDamage::maxMoveDelta)
        .field("maxCollisionStrength", &VehicleDamage::maxCollisionStrength)
        .field("YforceDamp", &VehicleDamage::YforceDamp)
        .field("demolutionRange", &VehicleDamage::demolutionRange)
        .field("impactDirManipulator", &VehicleDamage::impactDirManipulator)
        .field("optionalMeshList", &VehicleDamage::optionalMeshList)
        .field("hardCrashSound", &VehicleDamage::hardCrashSound)
        .field("lowCrashSound", &VehicleDamage::lowCrashSound)
        .field("meshfilters", &VehicleDamage::meshfilters)
        .field("sqrDemRange", &VehicleDamage::sqrDemRange);
}

void VehicleDamage::start() {
    meshfilters.clear();
    // A filled optionalMeshList limits the damage to the meshes it names.
    if (!optionalMeshList.empty()) {
        meshfilters = optionalMeshList;
    } else {
        std::vector<rt::MeshFilter*> found;
        object().getComponentsInChildren(found);
        for (rt::MeshFilter* f : found) meshfilters.emplace_back(f);
    }
    // A mesh may be shared with other objects; dents belong to this vehicle alone.
    for (auto& m : meshfilters)
        if (rt::MeshFilter* f = m.get(); f && f->mesh) f->mesh = std::make_shared<rt::Mesh>(*f->mesh);
    // Squared once so that the vertex loop needs no square roots; a later change to
    // demolutionRange has no effect until this is worked out again.
    sqrDemRange = demolutionRange * demolutionRange;
}

void VehicleDamage::onCollisionEnter(const rt::Collision& collision) {
    if (collision.object && collision.object->compareTag(tag::kCar)) return;
    if (collision.contacts.empty()) return;
    const rt::ContactPoint& c = collision.contacts.front();
    rt::Vec3 v = collision.relativeVelocity;
    // Makes vertical speed count for less: at the default 0.1, a drop at 10 counts as 1.
    v.y *= YforceDamp;
    rt::Vec3 d = transform().position() - c.point;
    // Speed times the cosine between the contact normal and the direction to the vehicle's middle,
    // so a glancing hit counts less, and one at a right angle or beyond makes no dent. Speed 20 at
    // cosine 0.5 gives 10: volumes 0.05 and 0.1, and force 0.2 at the default maximum of 50.
    float strength = v.length() * rt::dot(c.normal, d.normalized());
    // A sound still playing is left to finish at its own volume instead of being restarted.
    if (rt::AudioSource* hard = hardCrashSound.get(); hard && !hard->isPlaying() && d.length() > kFarCrash) {
        hard->play();
        hard->volume = rt::clamp01(strength / 200);
    }
    if (rt::AudioSource* low = lowCrashSound.get(); low && !low->isPlaying()) {
        low->play();
        low->volume = rt::clamp01(strength / 100);
    }
    OnMeshForce(c.point, std::clamp(strength / maxCollisionStrength, 0.0f, 1.0f));
}

void VehicleDamage::OnMeshForce(rt::Vec4 originAndForce) {
    OnMeshForce(originAndForce.xyz(), originAndForce.w);
}

void VehicleDamage::OnMeshForce(rt::Vec3 origin, float force) {
    float f = rt::clamp01(force);
    // A zero range would also divide by zero in the falloff below.
    if (f <= 0 || sqrDemRange <= 0) return;
    const rt::Transform& self = transform();
    rt::Vec3 centre = self.position();
    rt::Vec3 ownScale = self.localScale;
    // The shifts are worked out in world space; this turns them back into the vehicle's axes.
    rt::Quat toVehicle = self.rotation().inverse();
    for (auto& m : meshfilters) {
        rt::MeshFilter* filter = m.get();
        if (!filter || !filter->mesh) continue;
        rt::Mesh& mesh = *filter->mesh;
        const rt::Transform& t = filter->transform();
        rt::Vec3 at = t.position();
        rt::Quat turn = t.rotation();
        for (rt::Vec3& p : mesh.vertices) {
            rt::Vec3 w = at + turn * rt::scale(p, ownScale);
            rt::Vec3 a = w - origin;
            rt::Vec3 h = centre - w;
            h.y = 0;
            float sq = a.sqrLength();
            if (sq >= sqrDemRange) continue;
            // Fades with the squared distance: at range 0.5, a vertex 0.25 away has sq 0.0625
            // against 0.25 and keeps 0.75 of the full move.
            float move = maxMoveDelta * f * (1 - rt::clamp01(sq / sqrDemRange));
            rt::Vec3 dir = rt::slerp(a, h, impactDirManipulator).normalized();
            // A vertex right at the contact has no direction away from it: it goes in, towards the middle.
            if (dir.sqrLength() < 0.5f) dir = h.normalized();
            p += toVehicle * (dir * move);
        }
        mesh.changed();
        // Moved vertices may lie outside the old bounds.
        mesh.recalculateBounds();
    }
}

}  // namespace game
