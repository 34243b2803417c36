#include "platform/physics.h"

namespace rt {

namespace {
class NullPhysics final : public PhysicsBackend {
public:
    void step(float) override {}
    void dispatchEvents() override {}
    bool raycast(const Ray&, float, RaycastHit&) override { return false; }
    void forget(SceneObject&) override {}
};
}  // namespace

std::unique_ptr<PhysicsBackend> makeNullPhysics() { return std::make_unique<NullPhysics>(); }

}  // namespace rt
