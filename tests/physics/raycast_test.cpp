/*
 * Rays are cast straight at the physics world and the hit is compared with distances worked out
 * from the box and shape sizes. Static objects can be queried right after they are built, while
 * one moved later by code needs a physics step before rays find it in its new place. Several tests
 * use one hit variable for a row of casts, so a later result replaces an earlier one.
 */
#include "physics_fixture.h"
#include "platform/camera.h"

namespace physics_test {
namespace {

using rt::Vec3;

using RaycastTest = PhysicsWorld;

TEST_F(RaycastTest, ARayFromTheCameraThroughTheScreenCentreHitsTheObjectInFront) {
    rt::SceneObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().localPosition = {0, 2, -10};
    auto& camera = cam.addComponent<rt::Camera>();
    box("Wall", {0, 2, 5}, {4, 4, 1});
    box("Pillar", {6, 2, 0}, {1, 4, 1});
    world.tick(kFrame);
    // Half the width and half the height in pixels, so the test does not depend on the screen
    // size.
    rt::Vec2 centre{world.device().screenWidth() / 2.0f, world.device().screenHeight() / 2.0f};
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast(camera.screenPointToRay(centre), 100, hit));
    EXPECT_EQ(hit.object->name(), "Wall");
    // The wall is 1 deep around z 5, so its near face is at 4.5, which is 14.5 from the camera at
    // z -10.
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Turned to the right, the centre of the screen finds the pillar.
    cam.transform().lookAt({6, 2, 0});
    // The same pixel is used again, but the ray is built anew from the turned camera, without a
    // tick in between.
    ASSERT_TRUE(world.physics().raycast(camera.screenPointToRay(centre), 100, hit));
    EXPECT_EQ(hit.object->name(), "Pillar");
}

TEST_F(RaycastTest, TheClosestHitWinsAndDistanceLimitsTheRay) {
    box("Near", {0, 0, 5}, {1, 1, 1});
    box("Far", {0, 0, 10}, {1, 1, 1});
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Near");
    // Near's front face is 4.5 away, just beyond the limit of 4.
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 4, hit));
    // The hit still held Near from the first cast, so this shows that a miss clears the old
    // result.
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, -1}}, 100, hit));
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryLeavesThemOut) {
    box("Checkpoint", {0, 0, 3}, {2, 2, 0.5f}, true);
    box("Wall", {0, 0, 8}, {2, 2, 1});
    rt::RaycastHit hit;
    // Giving only a distance leaves triggers in, so the checkpoint's face at 2.75 comes before the
    // wall's at 7.5.
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Checkpoint");
    rt::RayQuery solidOnly;
    solidOnly.hitTriggers = false;
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, solidOnly, hit));
    EXPECT_EQ(hit.object->name(), "Wall");
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotSeeIt) {
    ground();
    rt::SceneObject& car = box("Car", {0, 1, 0}, {2, 1, 4});
    body(car, 1, true);
    box("Marker", {0, 0.25f, 0}, {3, 0.5f, 3}, true);
    rt::RaycastHit hit;
    // The ray starts in the middle of the car, which spans y 0.5 to 1.5. It passes out through the
    // car's underside unseen and meets the top of the marker at 0.5, above the ground at 0.
    ASSERT_TRUE(world.physics().raycast({car.position(), {0, -1, 0}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Marker");
    rt::RayQuery ignoring;
    ignoring.ignore = car.getComponent<rt::Rigidbody>();
    // From y 5 the car's roof at 1.5 would come first. Naming its body in the query leaves it out,
    // and the marker is next.
    ASSERT_TRUE(world.physics().raycast({{0, 5, 0}, {0, -1, 0}}, ignoring, hit));
    EXPECT_EQ(hit.object->name(), "Marker");
}

TEST_F(RaycastTest, SpheresCapsulesAndMeshesAreHitOnTheirSurface) {
    rt::SceneObject& ball = world.createObject("Ball");
    ball.transform().localPosition = {0, 0, 10};
    ball.addComponent<rt::SphereCollider>().radius = 2;
    rt::SceneObject& pill = world.createObject("Pill");
    pill.transform().localPosition = {10, 0, 0};
    // Lying along Z, the capsule turns its round side to a ray along X, so the hit comes one
    // radius before its centre: 10 - 0.5 = 9.5.
    pill.addComponent<rt::CapsuleCollider>().direction = rt::Axis::Z;
    rt::SceneObject& ramp = world.createObject("Ramp");
    ramp.transform().localPosition = {0, -10, 0};
    ramp.addComponent<rt::MeshCollider>().mesh = rt::meshes::plane(4, 4);
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    // The centre is 10 away and the radius is 2, so the surface is met at 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {1, 0, 0}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Pill");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, -1, 0}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Ramp");
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
}

TEST_F(RaycastTest, AStaticColliderMovedByCodeIsFoundWhereItNowIs) {
    rt::SceneObject& door = box("Door", {0, 0, 5}, {2, 2, 0.2f});
    world.tick(kFrame);
    door.transform().localPosition.x = 10;
    // Two frames' worth of time is about 0.033 s, more than one 0.02 s step, so a step is certain
    // to run.
    world.tick(kFrame * 2);  // a physics step takes the move in
    rt::RaycastHit hit;
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    ASSERT_TRUE(world.physics().raycast({{10, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object.get(), &door);
}

TEST_F(RaycastTest, ABrokenRayFindsNothing) {
    // The wall stands straight ahead within reach, so each miss below is due to the broken ray and
    // not to an empty scene.
    box("Wall", {0, 0, 5}, {2, 2, 1});
    rt::RaycastHit hit;
    float nan = std::numeric_limits<float>::quiet_NaN();
    // In turn: a direction without length, an origin that is not a number, and a negative
    // distance.
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, 0}}, 100, hit));
    EXPECT_FALSE(world.physics().raycast({{nan, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, -1, hit));
}

}  // namespace
}  // namespace physics_test
