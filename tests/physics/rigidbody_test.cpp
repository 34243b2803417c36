/*
 * Bodies are set up, run for some simulated time and then compared with simple mechanics worked
 * out by hand. Changes made through fields or the transform are picked up by later physics steps,
 * so the tests run a few frames between a change and its check. Tolerances leave room for the
 * fixed step, since a frame boundary can fall up to one step short of the time asked for.
 */
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using rt::Vec3;

using RigidbodyTest = PhysicsWorld;

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheGround) {
    ground();
    rt::SceneObject& crate = box("Crate", {0, 5, 0}, {1, 1, 1});
    rt::Rigidbody& rb = body(crate, 10);
    run(0.5f);
    // Free fall for 0.5 s covers about 1.23 m and reaches about 4.9 m/s. The limits ask for 0.98 m
    // and 3 m/s, leaving slack for whole steps.
    EXPECT_LT(crate.position().y, 5.0f - 0.5f * 9.81f * 0.2f);  // well under way after half a second
    EXPECT_LT(rb.velocity().y, -3.0f);
    run(3);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.velocity().length(), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityItKeepsItsVelocity) {
    rt::SceneObject& ball = world.createObject("Ball");
    ball.addComponent<rt::SphereCollider>();
    rt::Rigidbody& rb = body(ball);
    rb.useGravity = false;
    rb.angularDrag = 0;
    rb.setVelocity({2, 0, 0});
    run(1);
    // One step at 2 m/s is 0.04 m, so the tolerance allows for a single step more or less.
    EXPECT_NEAR(ball.position().x, 2.0f, 0.05f);
    EXPECT_NEAR(ball.position().y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesMoveTheBodyAsTheirUnitsSay) {
    struct Case {
        rt::ForceMode mode;
        float amount;
        float expectedSpeed;  // after one step of 0.02 s, mass 2
    };
    // With mass 2 and a 0.02 s step the speeds are 1, 2, 2 and 3: only the first and third divide
    // by mass, only the first two multiply by the step time.
    const Case cases[] = {
        {rt::ForceMode::Force, 100, 100 / 2.0f * 0.02f},
        {rt::ForceMode::Acceleration, 100, 100 * 0.02f},
        {rt::ForceMode::Impulse, 4, 4 / 2.0f},
        {rt::ForceMode::VelocityChange, 3, 3},
    };
    for (const Case& c : cases) {
        rt::World w;
        rt::SceneObject& o = w.createObject("Puck");
        o.addComponent<rt::SphereCollider>();
        auto& rb = o.addComponent<rt::Rigidbody>();
        rb.mass = 2;
        rb.useGravity = false;
        // This first frame is too short for a step but leaves its time over, so the next frame has
        // one.
        w.tick(kFrame);  // built
        // Stops at the first frame that moved the puck, so the speed read is that of a single
        // step. The frame limit keeps a force without effect from looping forever.
        while (rb.velocity().x == 0 && w.clock().frameCount() < 10) {
            rb.addForce({c.amount, 0, 0}, c.mode);
            w.tick(kFrame);
        }
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    ground();
    rt::SceneObject& pusher = box("Pusher", {-3, 1, 0}, {1, 2, 4});
    body(pusher, 1, true);
    rt::SceneObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    body(crate, 1);
    // Lets the crate settle before the pusher starts towards it.
    run(0.2f);
    for (int i = 0; i < 120; ++i) {
        pusher.transform().localPosition.x += 0.05f;  // 3 m/s
        world.tick(kFrame);
    }
    // 120 frames of 0.05 take it 6 to the right, from -3 to 3.
    EXPECT_NEAR(pusher.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(pusher.position().y, 1.0f, 1e-4f);  // gravity does not move it
    // The pusher's front face ends at 3.5, so a crate touching it has its centre near 4; the limit
    // leaves some slack.
    EXPECT_GT(crate.position().x, 3.4f);            // pushed ahead of it
}

TEST_F(RigidbodyTest, BecomingKinematicFreezesItAndReleasingLetsItFall) {
    ground();
    rt::SceneObject& crate = box("Crate", {0, 10, 0}, {1, 1, 1});
    rt::Rigidbody& rb = body(crate);
    run(0.3f);
    rb.isKinematic = true;
    // Some frames pass before the height is read, so a step has taken in the switch and the body
    // has stopped.
    run(0.1f);
    float held = crate.position().y;
    run(1);
    EXPECT_FLOAT_EQ(crate.position().y, held);
    rb.isKinematic = false;
    run(3);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, CentreOfMassDecidesWhichWayItTips) {
    ground();
    box("Pedestal", {0, 0.5f, 0}, {0.2f, 1, 2});
    rt::SceneObject& plank = box("Plank", {0, 1.1f, 0}, {3, 0.2f, 1});
    rt::Rigidbody& rb = body(plank, 5);
    // The pedestal reaches only 0.1 to each side of the middle, so a centre of mass at x 1 hangs
    // well outside its support.
    rb.setCenterOfMass({1, 0, 0});
    run(2);
    EXPECT_NEAR(rb.centerOfMass().x, 1.0f, 1e-5f);
    // The centre of mass starts at y 1.1, so a value below 1 means it has dropped.
    EXPECT_LT(rb.worldCenterOfMass().y, 1.0f);
    // Tipped down on the +x side: its right axis points downwards.
    EXPECT_LT(plank.transform().right().y, -0.2f);
}

TEST_F(RigidbodyTest, AutomaticCentreOfMassIsTheMiddleOfItsColliders) {
    rt::SceneObject& cart = world.createObject("Cart");
    rt::Rigidbody& rb = body(cart);
    rb.useGravity = false;
    // The cart has no collider of its own; its body takes its shape from the two children.
    rt::SceneObject& left = box("Left", {-2, 0, 0}, {1, 1, 1});
    left.setParent(&cart);
    rt::SceneObject& right = box("Right", {2, 0, 0}, {1, 1, 1});
    right.setParent(&cart);
    run(0.1f);
    EXPECT_NEAR(rb.centerOfMass().x, 0.0f, 1e-5f);
    // With the right box off only the one at -2 counts, so the centre moves there from 0.
    right.getComponent<rt::BoxCollider>()->setEnabled(false);
    run(0.1f);
    EXPECT_NEAR(rb.centerOfMass().x, -2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, TeleportingADynamicBodyMovesIt) {
    ground();
    rt::SceneObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    body(crate);
    run(0.5f);
    crate.transform().localPosition = {10, 3, 10};
    // Three frames hold at least two steps, enough to show that the simulation did not put the
    // body back at its old place.
    run(0.05f);
    EXPECT_NEAR(crate.position().x, 10.0f, 1e-3f);
    run(2);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.position().z, 10.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesItsColliderStatic) {
    rt::SceneObject& crate = box("Crate", {0, 5, 0}, {1, 1, 1});
    rt::Rigidbody& rb = body(crate);
    run(0.2f);
    // The crate is already falling here, so a height that stays the same shows that the motion
    // really ended.
    rb.setEnabled(false);
    float y = crate.position().y;
    run(0.5f);
    EXPECT_FLOAT_EQ(crate.position().y, y);
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({{0, 20, 0}, {0, -1, 0}}, 100, hit));
    EXPECT_EQ(hit.object.get(), &crate);
}

}  // namespace
}  // namespace physics_test
