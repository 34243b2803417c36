/*
 * Steps small scenes frame by frame and checks how the level's moving parts behave: cars that
 * react to signals and obstacles, blinking lights, turning and sliding props, a trailer's centre
 * of mass and a timed removal. A test builds its objects through the LevelWorld fixture, attaches
 * the behaviour, advances the world with frames(count) or run(seconds), then reads transforms and
 * the component's public fields. Expected numbers are worked out from a frame of 1/60 s, so 30
 * frames are half a second. Exact frame counts matter, because starting a component or adding a
 * collider to physics takes a frame of its own.
 */
#include "level/destroy_timer_controller.h"
#include "level/light_script.h"
#include "level/move.h"
#include "level/object_rotation1.h"
#include "level/rotate.h"
#include "level/rotate_me.h"
#include "level/taffic.h"
#include "level/trailer.h"
#include "level/way_points_csharp.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using rt::Vec3;

TEST_F(LevelWorld, TafficDrivesStraightAndTurnsOnlyInsideASignalZone) {
    rt::SceneObject& goal = object("Goal");
    rt::SceneObject& car = mover("Taffic Car", {0, 0, 0});
    auto& taffic = car.addComponent<game::Taffic>();
    taffic.speed = 10;
    taffic.tempobj = rt::Ref<rt::SceneObject>(goal);
    run(1);
    EXPECT_NEAR(car.position().z, 10.0f, 1e-3f);
    // The goal was created without a rotation, so it is Taffic that turned it to 90 degrees. This
    // is the heading the car closes in on once a signal zone lets it turn.
    EXPECT_NEAR(heading(goal), 90.0f, 1e-3f);
    EXPECT_FALSE(taffic.turn);
    // A signal zone ahead, 10 units deep: about one second inside it.
    zone("Signal", {0, 0, 25}, {40, 4, 10}, "signal");
    float before = 0;
    // The zone spans z 20 to 30 and the car leaves z 10 at 10 units a second, so it enters after
    // about 60 frames; 120 is a cap that ends the loop if it never does.
    for (int i = 0; i < 120 && !taffic.turn; ++i) {
        before = heading(car);
        frames(1);
    }
    ASSERT_TRUE(taffic.turn);
    EXPECT_TRUE(world.log().contains("Signal Start"));
    before = heading(car);
    frames(1);
    // With the full 90 degrees left, one frame turns about 90 × 3 / 60 = 4.5 degrees, and less as
    // the angle shrinks.
    float turned = heading(car);
    // Normalised interpolation closes about 3 × frame of the angle that remains.
    EXPECT_NEAR(turned - before, (90 - before) * 3 * kFrame, 0.5f);
    for (int i = 0; i < 300 && taffic.turn; ++i) frames(1);
    EXPECT_FALSE(taffic.turn);
    EXPECT_TRUE(world.log().contains("Signal End"));
    float leftWith = heading(car);
    // The bounds are wide because the time spent inside depends on the curve the car takes; it
    // must have turned clearly without reaching the goal's heading.
    EXPECT_GT(leftWith, 20.0f);
    EXPECT_LT(leftWith, 90.0f);
    run(1);
    EXPECT_NEAR(heading(car), leftWith, 1e-3f);
}

TEST_F(LevelWorld, WayPointsCSharpSpeedsUpPerFrameAndCapsAtItsLimit) {
    rt::SceneObject& car = mover("Route Car", {0, 0, 0});
    auto& route = car.addComponent<game::WayPointsCSharp>();
    // With no waypoints and no smooth rotation the car keeps to the z axis, so z alone measures
    // the distance.
    route.smoothRotation = false;
    frames(1);
    EXPECT_NEAR(route.currentSpeed, 0.64f, 1e-5f);
    frames(1);
    EXPECT_NEAR(route.currentSpeed, 1.28f, 1e-5f);
    frames(13);
    EXPECT_NEAR(route.currentSpeed, 0.64f * 15, 1e-4f);
    float z = car.position().z;
    frames(1);  // the sixteenth frame moves at 10.24, then caps
    // A frame adds 0.64, moves, and only then caps: 9.6 becomes 10.24, the car moves by that, and
    // the stored speed drops to 10.
    EXPECT_NEAR(car.position().z - z, 10.24f * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(route.currentSpeed, 10.0f);
    z = car.position().z;
    run(1);
    // At the limit each frame still moves at 10 + 0.64 before the cap, so a second covers 10.64
    // units and not 10.
    EXPECT_NEAR(car.position().z - z, 10.64f, 1e-2f);
    EXPECT_FLOAT_EQ(route.currentSpeed, 10.0f);
}

TEST_F(LevelWorld, WayPointsCSharpSlowsForAHardleAndGoesAgainOnceClear) {
    rt::SceneObject& car = mover("Route Car", {0, 0, 0});
    auto& route = car.addComponent<game::WayPointsCSharp>();
    route.smoothRotation = false;
    run(2);
    ASSERT_FLOAT_EQ(route.currentSpeed, 10.0f);
    // A barrier appears 3 units ahead of the car, across all three rays.
    rt::SceneObject& barrier = object("Barrier", car.position() + Vec3{0, 0.5f, 4}, "Hardle");
    barrier.addComponent<rt::BoxCollider>().size = {4, 2, 0.5f};
    frames(2);  // the first frame builds it into physics
    // State 1 is slowing down and state 0 is speeding up.
    EXPECT_EQ(route.functionState, 1);
    EXPECT_EQ(route.hit.object.get(), &barrier);
    float speed = route.currentSpeed;
    frames(1);
    EXPECT_NEAR(route.currentSpeed, speed * 0.9f, 1e-4f);
    barrier.setActive(false);
    // Clear road: on the first frame it finds no obstacle it accelerates again.
    frames(1);
    EXPECT_EQ(route.functionState, 0);
    // The clear frame adds 0.64 and no longer multiplies by 0.9: from a speed of 9, the blocked
    // frame gives 8.1 and the clear one 8.74.
    EXPECT_NEAR(route.currentSpeed, speed * 0.9f + 0.64f, 1e-4f);
}

TEST_F(LevelWorld, WayPointsCSharpStopsAtASignalThenStartsAgainAndTakesTheNextPoint) {
    rt::SceneObject& car = mover("Route Car", {0, 0, 0});
    auto& route = car.addComponent<game::WayPointsCSharp>();
    for (int i = 0; i < 3; ++i)
        route.waypoints.emplace_back(object("Point " + std::to_string(i), {0, 0, 100.0f * (i + 1)}));
    run(2);
    ASSERT_FLOAT_EQ(route.currentSpeed, 10.0f);
    EXPECT_EQ(route.waypoint.get(), route.waypoints[0].get());
    zone("Signal", car.position() + Vec3{0, 0, 3}, {6, 4, 1}, "signal");
    for (int i = 0; i < 120 && route.functionState == 0; ++i) frames(1);
    ASSERT_EQ(route.functionState, 1);
    // The index moves on when the car enters the signal, not when it reaches the point, which is
    // still far ahead.
    EXPECT_EQ(route.WPindexPointer, 1);
    EXPECT_NEAR(route.currentSpeed, 9.0f, 1e-4f);  // the frame it entered already slowed it once
    int slowing = 1;
    float previous = route.currentSpeed;
    while (route.functionState == 1 && slowing < 100) {
        frames(1);
        ++slowing;
        // The frame that ends the stop sets the speed to 0 instead of multiplying it, so it is
        // left out of this check.
        if (route.functionState == 1) {
            EXPECT_NEAR(route.currentSpeed, previous * 0.9f, 1e-4f);
            previous = route.currentSpeed;
        }
    }
    // 10 × 0.9^n first reaches 1 or less after 22 frames; then it stands for that frame.
    EXPECT_EQ(slowing, 22);
    EXPECT_FLOAT_EQ(route.currentSpeed, 0.0f);
    frames(1);
    EXPECT_NEAR(route.currentSpeed, 0.64f, 1e-5f);
    EXPECT_EQ(route.waypoint.get(), route.waypoints[1].get());
}

TEST_F(LevelWorld, WayPointsCSharpRouteWrapsAfterTheLastPoint) {
    rt::SceneObject& car = mover("Route Car", {0, 0, 0});
    auto& route = car.addComponent<game::WayPointsCSharp>();
    route.waypoints.resize(2);
    rt::SceneObject& parent = object("Points");
    for (int i = 0; i < 2; ++i) object("P").setParent(&parent);
    route.targetPoints = rt::Ref<rt::SceneObject>(parent);
    route.loadTargets();
    EXPECT_EQ(route.waypoints[1].get(), &parent.child(1));
    rt::SceneObject& signal = zone("Signal", {0, 0, 0}, {1, 1, 1}, "signal");
    route.onTriggerEnter(*signal.getComponent<rt::Collider>());
    // Calling the handler directly needs no physics: the index goes from 0 to 1, and the second
    // signal takes it past the last of two points, back to 0.
    route.onTriggerEnter(*signal.getComponent<rt::Collider>());
    EXPECT_EQ(route.WPindexPointer, 0);
}

TEST_F(LevelWorld, WayPointsCSharpStopSlowsWithoutStartingAgain) {
    auto& route = object("Route Car").addComponent<game::WayPointsCSharp>();
    route.currentSpeed = 1.1f;
    route.Stop();
    // 1.1 × 0.9 is 0.99, which is not above 1, so the speed drops to 0 in a single call.
    EXPECT_FLOAT_EQ(route.currentSpeed, 0.0f);
    route.Stop();
    EXPECT_FLOAT_EQ(route.currentSpeed, 0.0f);
    EXPECT_EQ(route.functionState, 0);
}

TEST_F(LevelWorld, LightScriptSwapsTheRedGroupWithTheOthersEveryHalfSecond) {
    auto& lights = object("Light Bar").addComponent<game::LightScript>();
    rt::SceneObject& white = object("White");
    rt::SceneObject& red = object("Red");
    rt::SceneObject& yellow = object("Yellow");
    lights.LightArray.emplace_back(white);
    lights.RedLightArray.emplace_back(red);
    lights.YellowLightArray.emplace_back(yellow);
    frames(1);  // it starts
    // 29 frames after the start are about 0.483 s, one frame short of the first swap.
    frames(29);
    EXPECT_FALSE(lights.isOn);
    frames(1);  // 0.5 s after it started
    EXPECT_TRUE(lights.isOn);
    EXPECT_TRUE(white.activeSelf());
    EXPECT_TRUE(yellow.activeSelf());
    EXPECT_FALSE(red.activeSelf());
    frames(30);  // 1.0 s
    EXPECT_FALSE(white.activeSelf());
    EXPECT_FALSE(yellow.activeSelf());
    EXPECT_TRUE(red.activeSelf());
    frames(30);
    EXPECT_TRUE(white.activeSelf());
}

TEST_F(LevelWorld, LightScriptKeepsBlinkingTheRestWhenALightHasGone) {
    auto& lights = object("Light Bar").addComponent<game::LightScript>();
    rt::SceneObject& gone = object("Broken");
    rt::SceneObject& white = object("White");
    rt::SceneObject& red = object("Red");
    rt::SceneObject& yellow = object("Yellow");
    lights.LightArray.emplace_back(gone);
    lights.LightArray.emplace_back(white);
    lights.RedLightArray.emplace_back(red);
    lights.YellowLightArray.emplace_back(yellow);
    // The destroyed light comes first in its list, so a loop that gave up there would leave the
    // white light and the other groups unswitched.
    world.destroy(gone);
    frames(31);  // started, then 0.5 s
    EXPECT_TRUE(lights.isOn);
    EXPECT_TRUE(white.activeSelf());
    EXPECT_FALSE(red.activeSelf());
    EXPECT_TRUE(yellow.activeSelf());
    frames(30);
    EXPECT_FALSE(white.activeSelf());
    EXPECT_TRUE(red.activeSelf());
    EXPECT_FALSE(yellow.activeSelf());
}

TEST_F(LevelWorld, TrailerKeepsItsBodyOnTheAuthoredCentreOfMass) {
    rt::SceneObject& trailer = object("Trailer", {0, 2, 0});
    trailer.addComponent<rt::BoxCollider>().size = {2, 1, 4};
    auto& body = trailer.addComponent<rt::Rigidbody>();
    trailer.addComponent<game::Trailer>().centerOfMass = {0, -0.4f, 1.2f};
    frames(2);
    EXPECT_EQ(body.centerOfMass(), (Vec3{0, -0.4f, 1.2f}));
    // The reset brings back the centre the body works out for itself. Finding the authored one
    // again a frame later shows that Trailer keeps applying it, not just at the start.
    body.resetCenterOfMass();
    frames(1);
    EXPECT_EQ(body.centerOfMass(), (Vec3{0, -0.4f, 1.2f}));
}

TEST_F(LevelWorld, DestroyTimerControllerRemovesItsObjectOnceFifteenSecondsHavePassed) {
    rt::SceneObject& sign = object("Sign");
    auto& timer = sign.addComponent<game::DestroyTimerController>();
    // The Ref turns empty once the object is destroyed, so the loop can test it where the plain
    // reference could no longer be used. The cap of 2000 frames ends the loop if the timer does
    // not fire.
    rt::Ref<rt::SceneObject> ref(sign);
    int frame = 0;
    while (ref && frame < 2000) {
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(ref);
    // The first frame at which 15 s of frames have added up (float sums land within a frame of 900).
    EXPECT_GE(frame, 899);
    EXPECT_LE(frame, 901);
    (void)timer;
}

TEST_F(LevelWorld, RotateMeTurnsByTheStoredSpeedEveryFrameWhateverTheFrameRate) {
    rt::SceneObject& fan = object("Fan");
    fan.addComponent<game::rotate_me>();
    frames(10);
    // Without a stored speed the fan stands still. The value is picked up while running: 2 degrees
    // for each of 10 frames gives the 20 checked next.
    EXPECT_EQ(fan.transform().localRotation, rt::Quat::identity());
    world.prefs().setFloat("Rotatespeed", 2.0f);
    frames(10);
    EXPECT_NEAR(rt::angle(fan.transform().localRotation, rt::Quat::identity()), 20.0f, 1e-2f);
    frames(10, 1.0f / 20);  // slower frames turn just as much each
    EXPECT_NEAR(rt::angle(fan.transform().localRotation, rt::Quat::identity()), 40.0f, 1e-2f);
    EXPECT_NEAR(fan.transform().right().x, 1.0f, 1e-4f);  // about its own x axis
    // Even with game time almost stopped, ten more frames add the same 20 degrees.
    world.clock().setTimeScale(0.001f);
    frames(10);
    EXPECT_NEAR(rt::angle(fan.transform().localRotation, rt::Quat::identity()), 60.0f, 1e-2f);
}

TEST_F(LevelWorld, RotateAndMoveGoByGameTime) {
    rt::SceneObject& wheel = object("Windmill");
    wheel.addComponent<game::Rotate>().speed = 90;
    rt::SceneObject& door = object("Door");
    // The door is turned so that movement along its own right axis can be told from movement along
    // the world's x axis.
    door.transform().localRotation = rt::Quat::euler(0, 90, 0);
    door.addComponent<game::move>();
    run(1);
    EXPECT_NEAR(heading(wheel), 90.0f, 0.05f);
    EXPECT_NEAR(door.position().z, -1.0f, 1e-3f);  // its right axis faces -z
    world.clock().setTimeScale(0.001f);
    run(1);
    // One more real second is 0.001 s of game time, and 90 × 0.001 adds only 0.09 degrees.
    EXPECT_NEAR(heading(wheel), 90.09f, 0.05f);
}

TEST_F(LevelWorld, ObjectRotation1TurnsAboutItsChosenAxesFromNoRotation) {
    rt::SceneObject& sign = object("Sign");
    sign.transform().localRotation = rt::Quat::euler(30, 0, 0);
    auto& spin = sign.addComponent<game::ObjectRotation1>();
    spin.speed = 45;
    spin.y = true;
    // Checked before a frame has run: adding the component already drops the 30 degree tilt, and
    // enabling it again below drops the turn made so far.
    EXPECT_EQ(sign.transform().localRotation, rt::Quat::identity());  // reset when enabled
    run(1);
    EXPECT_NEAR(heading(sign), 45.0f, 0.05f);
    EXPECT_NEAR(sign.transform().up().y, 1.0f, 1e-4f);
    spin.setEnabled(false);
    spin.setEnabled(true);
    EXPECT_EQ(sign.transform().localRotation, rt::Quat::identity());
}

}  // namespace
}  // namespace level_test
