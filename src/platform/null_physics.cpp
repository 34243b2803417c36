/*
 * Provides a physics back end that simulates nothing: steps do no work, rays miss and no events
 * are reported.
 */
#include "platform/physics.h"

namespace rt {

namespace {
class NullPhysics final : public PhysicsBackend {
public:
    void step(float) override {}
    void takeEvents(std::vector<PhysicsEvent>&) override {}
    bool raycast(const Ray&, const RayQuery&, RaycastHit&) override { return false; }
    void forget(SceneObject&) override {}
    void attach(Collider&) override {}
    void detach(Collider&) override {}
    void attach(Rigidbody&) override {}
    void detach(Rigidbody&) override {}
    // A default WorldBounds has `empty` set, so its zero corners are not a real box.
    WorldBounds staticBounds() override { return {}; }
};
}  // namespace

std::unique_ptr<PhysicsBackend> makeNullPhysics() {
    return std::make_unique<NullPhysics>();
}

}  // namespace rt
