#include "physics_fixture.h"

namespace physics_test {
namespace {

using EventOrderTest = PhysicsWorld;

// The frame order the game relies on: physics hooks, then the step's events, then once-per-frame hooks,
// then the after-frame hooks.
TEST_F(EventOrderTest, HooksAndEventsComeInFrameOrder) {
    std::vector<std::string> seen;
    rt::SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Recorder& z = zone.addComponent<Recorder>();
    z.out = &seen;
    rt::SceneObject& car = box("Car", {-1.1f, 0, 0}, {0.5f, 0.5f, 0.5f});
    Recorder& c = car.addComponent<Recorder>();
    c.out = &seen;
    c.frameHooks = true;
    rt::Rigidbody& rb = body(car);
    rb.useGravity = false;
    rb.setVelocity({10, 0, 0});  // overlapping the zone from the first step
    // 1/60 s frames, 0.02 s steps: the first frame has no step, the second has one.
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Car:update", "Car:lateUpdate", "Car:fixedUpdate", "Zone:enter:Car",
                                        "Car:enter:Zone", "Car:update", "Car:lateUpdate"}));
}

TEST_F(EventOrderTest, EntersStaysAndLeavesOfOneStepComeInThatOrder) {
    std::vector<std::string> seen;
    rt::SceneObject& a = box("A", {0, 0, 0}, {1, 1, 1}, true);
    rt::SceneObject& b = box("B", {10, 0, 0}, {1, 1, 1}, true);
    rt::SceneObject& c = box("C", {20, 0, 0}, {1, 1, 1}, true);
    for (rt::SceneObject* o : {&a, &b, &c}) o->addComponent<Recorder>().out = &seen;
    rt::SceneObject& stays = box("Stays", {10, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(stays, 1, true);
    rt::SceneObject& leaves = box("Leaves", {20, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(leaves, 1, true);
    rt::SceneObject& arrives = box("Arrives", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(arrives, 1, true);
    step();
    seen.clear();
    arrives.transform().localPosition.x = 0;
    leaves.transform().localPosition.x = 25;
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"A:enter:Arrives", "B:stay:Stays", "C:exit:Leaves"}));
}

}  // namespace
}  // namespace physics_test
