// Dents: a collision with anything not tagged "car" presses the vertices of the vehicle's meshes near the
// contact point in, the nearest the most, and plays the crash sounds.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/mesh.h"
#include "platform/ref.h"

namespace game {

class VehicleDamage final : public rt::Component {
    RT_CLASS(VehicleDamage)
public:
    static void describe(rt::Describer<VehicleDamage>& d);

    float maxMoveDelta = 1;
    float maxCollisionStrength = 50;
    float YforceDamp = 0.1f;
    float demolutionRange = 0.5f;
    float impactDirManipulator = 0;  // 0: straight away from the contact, 1: level towards the middle
    std::vector<rt::Ref<rt::MeshFilter>> optionalMeshList;
    rt::Ref<rt::AudioSource> hardCrashSound;
    rt::Ref<rt::AudioSource> lowCrashSound;
    std::vector<rt::Ref<rt::MeshFilter>> meshfilters;
    float sqrDemRange = 0;

    // Presses the meshes in around `origin` with `force` (0 to 1).
    void OnMeshForce(rt::Vec3 origin, float force);
    // The same with the origin in x, y, z and the force in w.
    void OnMeshForce(rt::Vec4 originAndForce);

    void start() override;
    void onCollisionEnter(const rt::Collision& collision) override;
};

}  // namespace game
