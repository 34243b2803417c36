/*
 * Scenes built with the shared fixture run through whole frames, and the collision events that
 * arrive are read back from Recorder components. Each test points its recorders at one local list,
 * so repeats and silence both show in it. Details of the latest hit stay in the recorder's own
 * copy.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

using rt::Vec3;

using CollisionTest = PhysicsWorld;

TEST_F(CollisionTest, ACrashReportsOnceToBothSidesWithRelativeVelocityAndContacts) {
    std::vector<std::string> seen;
    // The wall's near face lies at z 4.5 and the car reaches half a metre ahead of its centre, so
    // they touch with the car at z 4, after about 0.4 s of the one second run.
    rt::SceneObject& wall = box("Wall", {0, 0, 5}, {6, 6, 1});
    Recorder& wallSaw = wall.addComponent<Recorder>();
    wallSaw.out = &seen;
    rt::SceneObject& car = box("Car", {0, 0, 0}, {1, 1, 1});
    Recorder& carSaw = car.addComponent<Recorder>();
    carSaw.out = &seen;
    rt::Rigidbody& rb = body(car, 1000);
    rb.useGravity = false;
    rb.setVelocity({0, 0, 10});
    run(1);
    EXPECT_EQ(count(seen, "Car:collision:Wall"), 1);
    EXPECT_EQ(count(seen, "Wall:collision:Car"), 1);
    // The car saw itself arriving at 10 m/s; the wall sees the car's velocity turned round.
    EXPECT_NEAR(carSaw.last.relativeVelocity.z, 10.0f, 0.5f);
    EXPECT_NEAR(wallSaw.last.relativeVelocity.z, -10.0f, 0.5f);
    ASSERT_FALSE(carSaw.last.contacts.empty());
    const rt::ContactPoint& c = carSaw.last.contacts[0];
    EXPECT_NEAR(c.point.z, 4.5f, 0.1f);
    EXPECT_NEAR(c.normal.z, -1.0f, 1e-3f);  // from the wall towards the car
    EXPECT_NEAR(wallSaw.last.contacts[0].normal.z, 1.0f, 1e-3f);
    EXPECT_LT(carSaw.last.impulse.z, 0.0f);
    EXPECT_LT(car.position().z, 4.0f);  // it did not go through
}

TEST_F(CollisionTest, RestingOnTheGroundIsOneCollisionNotOneAStep) {
    std::vector<std::string> seen;
    ground();
    rt::SceneObject& crate = box("Crate", {0, 1, 0}, {1, 1, 1});
    crate.addComponent<Recorder>().out = &seen;
    body(crate, 5);
    run(3);
    EXPECT_EQ(count(seen, "Crate:collision:Ground"), 1);
}

TEST_F(CollisionTest, KinematicAgainstStaticDoesNotCollide) {
    std::vector<std::string> seen;
    box("Wall", {0, 0, 0}, {4, 4, 4}).addComponent<Recorder>().out = &seen;
    // Both boxes share a centre, so they overlap from the start and the silence cannot come from
    // missing each other.
    rt::SceneObject& lift = box("Lift", {0, 0, 0}, {1, 1, 1});
    body(lift, 1, true);
    run(0.5f);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace physics_test
