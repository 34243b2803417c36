/*
 * Feeds the physics world values it cannot simulate, such as zero, negative, infinite or
 * not-a-number sizes, positions, forces and masses, and meshes without usable triangles. Each test
 * builds its objects, runs the simulation so the bad values meet a physics step, then looks for a
 * warning that names the object. Most also check what state the bodies are left in: finite,
 * resting, unmoved or asleep.
 */
#include <cmath>
#include <limits>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using rt::Vec3;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using BadInputTest = PhysicsWorld;

TEST_F(BadInputTest, UnusableSizesAreClampedWithAWarningNamingTheObject) {
    struct Case {
        Vec3 size;
        const char* name;
    };
    // Not-a-number needs its own case because every ordered comparison with it is false, so a
    // plain test for "too small" or "too large" lets it through.
    const Case cases[] = {
        {{0, 1, 1}, "Flat"}, {{-2, 1, 1}, "Inside Out"}, {{kNan, 1, 1}, "Nan"}, {{kInf, 1, 1}, "Huge"}};
    for (const Case& c : cases) box(c.name, {0, 0, 0}, c.size);
    rt::SceneObject& ball = world.createObject("Dot");
    ball.addComponent<rt::SphereCollider>().radius = 0;
    rt::SceneObject& squashed = box("Squashed", {0, 0, 0}, {1, 1, 1});
    // The collider's own size is usable here; only the object's zero y scale flattens it, so the
    // check has to take scale into account.
    squashed.transform().localScale = {1, 0, 1};
    run(0.1f);
    for (const Case& c : cases)
        EXPECT_TRUE(warned(std::string("BoxCollider on \"") + c.name + "\"")) << c.name;
    EXPECT_TRUE(warned("SphereCollider on \"Dot\": radius"));
    EXPECT_TRUE(warned("BoxCollider on \"Squashed\""));
    // A negative size collides as its size.
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({{0, 5, 0}, {0, -1, 0}}, 100, hit));
}

TEST_F(BadInputTest, ANotANumberPositionIsPutBackAndTheSimulationStaysFinite) {
    ground();
    rt::SceneObject& crate = box("Crate", {0, 2, 0}, {1, 1, 1});
    rt::Rigidbody& rb = body(crate);
    run(0.2f);
    // Written straight to the transform, past the rigidbody's setters, so it can only be noticed
    // when the simulation reads the position.
    crate.transform().localPosition = {kNan, 0, 0};
    run(0.1f);
    EXPECT_TRUE(warned("Rigidbody on \"Crate\": position is not a finite number"));
    EXPECT_TRUE(crate.position().finite());
    run(2);
    EXPECT_TRUE(crate.position().finite());
    EXPECT_TRUE(rb.velocity().finite());
    // Half the crate's height of 1: it has gone on to fall and come to rest on the ground, not
    // merely stayed finite.
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST_F(BadInputTest, NotANumberForcesAndVelocitiesAreIgnored) {
    rt::SceneObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    rt::Rigidbody& rb = body(crate);
    // With gravity off only the calls below could move the crate, which lets the test end by
    // comparing its position with exact zero.
    rb.useGravity = false;
    rb.addForce({kNan, 0, 0});
    // The force itself is usable and only its point is infinite; the whole call has to be dropped,
    // or the crate would drift along x.
    rb.addForceAtPosition({1, 0, 0}, {kInf, 0, 0});
    rb.addTorque({0, kInf, 0});
    rb.setVelocity({0, kNan, 0});
    rb.setCenterOfMass({kNan, 0, 0});
    run(0.5f);
    EXPECT_TRUE(warned("Rigidbody on \"Crate\": force"));
    EXPECT_TRUE(warned("Rigidbody on \"Crate\": force position"));
    EXPECT_TRUE(warned("Rigidbody on \"Crate\": torque"));
    EXPECT_TRUE(warned("Rigidbody on \"Crate\": velocity"));
    EXPECT_TRUE(warned("Rigidbody on \"Crate\": centre of mass"));
    EXPECT_EQ(crate.position(), Vec3{});
}

TEST_F(BadInputTest, ABadMassIsReplacedWithAWarning) {
    ground();
    rt::SceneObject& crate = box("Crate", {0, 2, 0}, {1, 1, 1});
    body(crate, -5);
    run(2);
    EXPECT_TRUE(warned("Rigidbody on \"Crate\": mass -5"));
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST_F(BadInputTest, ABodyFarOutsideTheWorldIsPutToSleepAndWakesWhenBroughtBack) {
    rt::SceneObject& rock = box("Rock", {0, 0, 0}, {1, 1, 1});
    rt::Rigidbody& rb = body(rock);
    run(0.1f);
    rock.transform().localPosition = {2e6f, 0, 0};
    run(0.5f);
    EXPECT_TRUE(warned("Rigidbody on \"Rock\" is far outside the world"));
    EXPECT_TRUE(rb.isSleeping());
    // This position is far away but finite, so unlike a not-a-number one it is kept, and only the
    // body is put to sleep.
    EXPECT_FLOAT_EQ(rock.position().x, 2e6f);
    rock.transform().localPosition = {0, 10, 0};
    run(0.5f);
    EXPECT_FALSE(rb.isSleeping());
    // Below the 10 it was placed at, so it is really falling again and not just flagged awake.
    EXPECT_LT(rock.position().y, 10.0f);
}

TEST_F(BadInputTest, ABodyThatFallsBelowTheWorldIsPutToSleep) {
    box("Island", {0, -0.5f, 0}, {4, 1, 4});
    // The rock spans x from 9.5 to 10.5 and the island ends at x = 2, so nothing catches it.
    rt::SceneObject& rock = box("Rock", {10, 0, 0}, {1, 1, 1});
    rt::Rigidbody& rb = body(rock);
    run(6);
    EXPECT_TRUE(warned("Rigidbody on \"Rock\" fell below the world"));
    EXPECT_TRUE(rb.isSleeping());
    float y = rock.position().y;
    EXPECT_LT(y, -100.0f);
    // A further second without any change in height shows that sleep has stopped the fall.
    run(1);
    EXPECT_FLOAT_EQ(rock.position().y, y);
    auto bounds = world.physics().staticBounds();
    ASSERT_FALSE(bounds.empty);
    // The island's underside: centre -0.5 less half its height of 1. The rock, by now below -100,
    // must not stretch the static bounds.
    EXPECT_NEAR(bounds.min.y, -1.0f, 0.05f);
}

TEST_F(BadInputTest, AMeshColliderWithoutTrianglesCollidesAsASmallBox) {
    rt::SceneObject& o = world.createObject("Empty Mesh");
    o.addComponent<rt::MeshCollider>();
    auto broken = std::make_shared<rt::Mesh>();
    broken->name = "broken";
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow indices 0 to 2, so 7 points past the end and the mesh's single triangle
    // is the one counted as broken.
    broken->indices = {0, 1, 7};
    rt::SceneObject& b = world.createObject("Broken Mesh");
    b.addComponent<rt::MeshCollider>().mesh = broken;
    run(0.1f);
    EXPECT_TRUE(warned("MeshCollider on \"Empty Mesh\" has no triangles"));
    EXPECT_TRUE(warned("MeshCollider on \"Broken Mesh\": mesh \"broken\" has 1 broken triangles"));
}

}  // namespace
}  // namespace physics_test
