/*
 * Drives the simulated vehicle with keys over flat ground, walls, a ramp and the ground's edge,
 * and checks its position, speed, gear, wheel contact and balance against ranges. Tests often
 * begin with a second of standing, so that the vehicle rests on its wheels before a key goes down.
 * Time then advances through run() and hold(), through runUntil() where a speed must be reached
 * first, or tick by tick where the worst moment matters more than the end state. Forward is +z,
 * and the pinned cases are one test body run over a table of approach angles and escapes.
 */
#include <cmath>

#include "platform/drive/driving_controls.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using DrivingTest = VehicleWorld;

TEST_F(DrivingTest, ParkedItSettlesOnItsWheelsAndStaysStill) {
    car().transform().localPosition = {0, 0.3f, 0};
    run(3);
    EXPECT_EQ(vehicle->groundedWheels(), 4);
    EXPECT_NEAR(car().position().y, 0.0f, 0.06f);
    EXPECT_GT(upright(), 0.999f);
    // The second three seconds look for creep: a settled vehicle with no input may drift less than
    // 2 cm.
    rt::Vec3 parked = car().position();
    run(3);
    EXPECT_LT(rt::distance(car().position(), parked), 0.02f);
}

TEST_F(DrivingTest, AnOriginAboveTheWheelsStandsThatHighAboveTheGroundAndDrivesTheSame) {
    // The fixture's vehicle goes first so that the two do not stand in each other, and `vehicle`
    // is pointed at the new one before anything more is read.
    world.destroy(car());
    rt::VehicleLook look;
    look.originHeight = 0.3f;
    vehicle = &rt::makeVehicle(world, "Raised", look);
    // The origin's 0.3 m plus a drop of 0.3 m, the same fall as in the parked test.
    car().transform().localPosition = {0, 0.6f, 0};
    run(3);
    EXPECT_EQ(vehicle->groundedWheels(), 4);
    EXPECT_NEAR(car().position().y, 0.3f, 0.06f) << "the origin rests its height above the road";
    hold(rt::Key::Up, 4);
    EXPECT_GT(car().position().z, 25);
    EXPECT_GT(upright(), 0.99f);
}

TEST_F(DrivingTest, HoldingAccelerateMovesItForwardAndItStaysUpright) {
    run(1);
    float slowest = 1;
    world.input().press(rt::Key::Up);
    // Six seconds at 60 frames a second, ticked by hand so that `slowest` keeps the lowest
    // upright() of the whole run; a check at the end alone would miss a lurch that has already
    // settled.
    for (int i = 0; i < 6 * 60; ++i) {
        world.tick(kFrame);
        slowest = std::min(slowest, upright());
    }
    EXPECT_GT(car().position().z, 50.0f);
    EXPECT_LT(std::fabs(car().position().x), 0.5f);
    EXPECT_GT(vehicle->speed(), 70.0f);
    EXPECT_GT(vehicle->gear(), 2);
    EXPECT_GT(slowest, 0.98f);
    EXPECT_EQ(vehicle->groundedWheels(), 4);
}

TEST_F(DrivingTest, ItDoesNotGoFasterThanItsTopSpeed) {
    // Starting near one end leaves 780 m up to z 390. The assertion after the run makes sure that
    // the vehicle is still short of there, so the speed is read on the road.
    car().transform().localPosition = {0, 0, -390};
    world.input().press(rt::Key::Up);
    run(25);
    ASSERT_LT(car().position().z, 390.0f);
    EXPECT_LT(vehicle->speed(), vehicle->maxSpeed + 1);
    EXPECT_GT(vehicle->speed(), vehicle->maxSpeed - 8);
}

TEST_F(DrivingTest, BrakingFromSixtyStopsItWithinTwentyFiveMetres) {
    run(1);
    world.input().press(rt::Key::Up);
    ASSERT_TRUE(runUntil([&] { return vehicle->speed() >= 60; }, 10));
    world.input().release(rt::Key::Up);
    world.input().press(rt::Key::Down);
    float from = car().position().z;
    // The brake key has to come up as soon as the vehicle stands, because the same key held on a
    // standing vehicle makes it reverse.
    ASSERT_TRUE(runUntil([&] { return vehicle->forwardSpeed() < 0.2f; }, 5));
    world.input().release(rt::Key::Down);
    float stoppedIn = car().position().z - from;
    // From 60 km/h, or 16.7 m/s, stopping in 25 m takes a mean deceleration of about 5.6 m/s², and
    // stopping in 12 m about 11.6 m/s².
    EXPECT_LT(stoppedIn, 25.0f);
    EXPECT_GT(stoppedIn, 12.0f);  // no better than the tyres allow
    EXPECT_GT(upright(), 0.98f);
    run(2);
    EXPECT_LT(std::fabs(car().position().z - from - stoppedIn), 0.5f);  // and it stays stopped
}

TEST_F(DrivingTest, TheBrakeReversesAStandingVehicleUpToItsReverseSpeed) {
    run(1);
    hold(rt::Key::Down, 8);
    EXPECT_LT(car().position().z, -10.0f);
    // Gear 0 is reverse.
    EXPECT_EQ(vehicle->gear(), 0);
    EXPECT_LT(vehicle->speed(), vehicle->maxReverseSpeed + 1);
}

TEST_F(DrivingTest, LiftingOffTheAcceleratorSlowsItAsARealOneDoes) {
    run(1);
    world.input().press(rt::Key::Up);
    ASSERT_TRUE(runUntil([&] { return vehicle->speed() >= 38; }, 10));
    world.input().release(rt::Key::Up);
    run(8);
    // Engine braking, rolling and the air take a car in gear from 38 to about 20 km/h in 8 s.
    EXPECT_LT(vehicle->speed(), 26.0f);
    EXPECT_GT(vehicle->speed(), 12.0f);
    ASSERT_TRUE(runUntil([&] { return vehicle->speed() < 0.5f; }, 20)) << "it rolls to a stop";
    float stoppedAt = car().position().z;
    run(2);
    EXPECT_LT(std::fabs(car().position().z - stoppedAt), 0.1f);
}

// Nose first into a wall at 70 km/h, then pushing on against it: pinned. What the player does next
// must free it.
struct Escape {
    // Used in the failure messages and, with its spaces replaced, in the test's name.
    const char* what;
    bool accelerator, brake;
    float steer;  // -1 left, 1 right
};
// The second row leaves the accelerator down while braking, so the brake has to win over it. The
// steering rows keep pushing forward and must slide or turn off the wall.
constexpr Escape kEscapes[] = {
    {"reverse", false, true, 0},
    {"brake with the accelerator held", true, true, 0},
    {"steer left", true, false, -1},
    {"steer right", true, false, 1},
};

class PinnedTest : public VehicleWorld, public ::testing::WithParamInterface<std::tuple<float, Escape>> {};

TEST_P(PinnedTest, ReversingOrSteeringGetsItFree) {
    auto [approach, escape] = GetParam();
    rt::SceneObject& wall = world.createObject("Wall");
    // The wall fills z 39 to 41 and reaches 30 m to each side. At the steepest approach, 25
    // degrees, the vehicle drifts about 39 x tan 25° = 18 m sideways, so it still meets the wall.
    wall.transform().localPosition = {0, 2, 40};
    wall.addComponent<rt::BoxCollider>().size = {60, 4, 2};
    car().transform().localRotation = rt::Quat::axisAngle(rt::Vec3::up(), approach);
    run(1);
    world.input().press(rt::Key::Up);
    run(10);
    // Both conditions must hold before the escape begins; otherwise a vehicle that missed the wall
    // or bounced off it would pass as freed.
    ASSERT_LT(vehicle->speed(), 1.0f) << escape.what;
    ASSERT_TRUE(vehicle->pinned()) << escape.what;

    rt::Vec3 pinnedAt = car().position();
    float pinnedHeading = heading();
    // Up is still held from the approach, so rows with the accelerator on need no new press.
    if (!escape.accelerator) world.input().release(rt::Key::Up);
    if (escape.brake) world.input().press(rt::Key::Down);
    if (escape.steer < 0) world.input().press(rt::Key::Left);
    if (escape.steer > 0) world.input().press(rt::Key::Right);
    // Speed and distance are required together, so a short jolt or a spin on the spot does not
    // count as free.
    bool free =
        runUntil([&] { return vehicle->speed() > 10 && rt::distance(car().position(), pinnedAt) > 3; }, 4);
    EXPECT_TRUE(free) << escape.what << ": " << vehicle->speed() << " km/h, "
                      << rt::distance(car().position(), pinnedAt) << " m from where it was pinned";
    EXPECT_FALSE(vehicle->pinned()) << escape.what;
    EXPECT_GT(upright(), 0.95f) << escape.what;
    // The wall's face is at z 39; a vehicle standing along it has its middle half its width short of it.
    EXPECT_LT(car().position().z, 38.0f) << escape.what << ": not into the wall";
    if (escape.steer != 0) {
        // Multiplying by the steer sign lets one check serve both sides: a left turn from 0 to -40
        // degrees gives -40 x -1 = 40, which passes.
        EXPECT_GT((heading() - pinnedHeading) * escape.steer, 30.0f)
            << escape.what << ": it turns the way it is steered";
    }
}

// Three approach angles times four escapes make twelve tests.
INSTANTIATE_TEST_SUITE_P(Crashes, PinnedTest,
                         ::testing::Combine(::testing::Values(0.0f, 15.0f, -25.0f),
                                            ::testing::ValuesIn(kEscapes)),
                         [](const ::testing::TestParamInfo<std::tuple<float, Escape>>& i) {
                             // Test names may not hold spaces or a minus sign, so "steer left" at
                             // -25 becomes "steer_left_at_minus25".
                             std::string name = std::get<1>(i.param).what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             int approach = static_cast<int>(std::get<0>(i.param));
                             return name + "_at_" + (approach < 0 ? "minus" : "") +
                                    std::to_string(std::abs(approach));
                         });

TEST_F(DrivingTest, SteeringRightTurnsRightAndItStaysUpright) {
    run(1);
    world.input().press(rt::Key::Up);
    ASSERT_TRUE(runUntil([&] { return vehicle->speed() >= 40; }, 10));
    world.input().press(rt::Key::Right);
    float slowest = 1;
    for (int i = 0; i < 120; ++i) {
        world.tick(kFrame);
        slowest = std::min(slowest, upright());
    }
    rt::Vec3 heading = car().transform().forward();
    // On level ground x is the sine of the turn, so 0.5 means at least 30 degrees to the right.
    EXPECT_GT(heading.x, 0.5f);  // turned well to the right of +z
    EXPECT_GT(slowest, 0.9f);
    EXPECT_EQ(vehicle->groundedWheels(), 4);
}

TEST_F(DrivingTest, SteeringLocksLessAtSpeed) {
    world.input().press(rt::Key::Right);
    run(1);
    float parkedLock = vehicle->wheels[0].steerAngle;
    world.input().press(rt::Key::Up);
    // Right is let go while the vehicle gains speed, so it runs straight up to 100; pressing it
    // again for the same one second makes the two locks comparable.
    world.input().release(rt::Key::Right);
    ASSERT_TRUE(runUntil([&] { return vehicle->speed() >= 100; }, 20));
    world.input().press(rt::Key::Right);
    run(1);
    EXPECT_NEAR(parkedLock, vehicle->maxSteerAngle, 0.5f);
    EXPECT_LT(vehicle->wheels[0].steerAngle, parkedLock * 0.6f);
}

TEST_F(DrivingTest, HandbrakeTurnSlidesTheTail) {
    run(1);
    world.input().press(rt::Key::Up);
    ASSERT_TRUE(runUntil([&] { return vehicle->speed() >= 50; }, 10));
    world.input().release(rt::Key::Up);
    world.input().press(rt::Key::Right);
    world.input().press(rt::Key::Brake);
    float yaw = 0;
    for (int i = 0; i < 60; ++i) {
        world.tick(kFrame);
        // The peak over the second counts, since the swing may have died down by its end.
        yaw = std::max(yaw, std::fabs(body().angularVelocity().y));
    }
    EXPECT_GT(yaw, 0.8f);
    EXPECT_GT(upright(), 0.9f);
}

TEST_F(DrivingTest, WheelsIgnoreTriggersOnTheRoad) {
    rt::SceneObject& checkpoint = world.createObject("Checkpoint");
    // The zone covers z 15 to 25 and y 0 to 1, right across the vehicle's path. Wheels that took
    // it for ground would lose their hold on the road or climb it.
    checkpoint.transform().localPosition = {0, 0.5f, 20};
    auto& zone = checkpoint.addComponent<rt::BoxCollider>();
    zone.size = {10, 1, 10};
    zone.isTrigger = true;
    run(1);
    world.input().press(rt::Key::Up);
    int fewest = 4;
    // The frame limit, 20 s at 60 frames a second, ends the loop if the vehicle never gets there.
    while (car().position().z < 30 && world.clock().frameCount() < 1200) {
        world.tick(kFrame);
        if (car().position().z > 15) fewest = std::min(fewest, vehicle->groundedWheels());
    }
    EXPECT_EQ(fewest, 4);
    EXPECT_LT(std::fabs(car().position().y), 0.1f);
}

TEST_F(DrivingTest, OverARampItFliesAndLandsOnItsWheels) {
    rt::SceneObject& ramp = world.createObject("Ramp");
    ramp.transform().localPosition = {0, 0.6f, 40};
    // The tilt puts the ends of the 10 m slab 5 x sin 12° = 1.04 m below and above its centre.
    // With the centre at 0.6 the near end lies under the ground, so the wheels meet no step.
    ramp.transform().localRotation = rt::Quat::axisAngle(rt::Vec3::right(), -12);
    ramp.addComponent<rt::BoxCollider>().size = {8, 0.4f, 10};
    run(1);
    world.input().press(rt::Key::Up);
    bool airborne = false;
    while (car().position().z < 110 && world.clock().frameCount() < 1800) {
        world.tick(kFrame);
        // Hops before the ramp's middle do not count, and the flag stays set after the landing.
        airborne |= vehicle->groundedWheels() == 0 && car().position().z > 40;
    }
    world.input().release(rt::Key::Up);
    run(2);
    EXPECT_TRUE(airborne);
    EXPECT_GT(upright(), 0.99f);
    EXPECT_EQ(vehicle->groundedWheels(), 4);
}

TEST_F(DrivingTest, LyingOnItsRoofItIsSetBackOnItsWheels) {
    car().transform().localPosition = {0, 2.5f, 0};
    car().transform().localRotation = rt::Quat::axisAngle(rt::Vec3::forward(), 180);
    run(5);
    EXPECT_GT(upright(), 0.99f);
    // The log line shows that the vehicle was righted by the reset and did not simply roll over by
    // itself.
    EXPECT_TRUE(world.log().contains("was set back on its wheels"));
}

TEST_F(DrivingTest, FallingBelowTheWorldIsReportedOnce) {
    int reports = 0;
    vehicle->fellBelowWorld.add([&] { ++reports; });
    car().transform().localPosition = {300, 5, 0};  // beyond the ground's edge
    run(4);
    // The vehicle goes on falling for many frames after the first report, and the event must not
    // fire again.
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(vehicle->belowWorld());
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "Vehicle \"Ambulance\" fell below the world"));
    car().transform().localPosition = {0, 1, 0};
    // Moving the transform leaves the falling speed in the body, so it is cleared before the
    // vehicle is set down. The flag must then drop back by itself.
    body().setVelocity({});
    run(1);
    EXPECT_FALSE(vehicle->belowWorld());
}

}  // namespace
}  // namespace vehicle_test
