// How the steering feels: keys and on-screen buttons are all or nothing, so the vehicle winds their lock
// on, less of it at speed, and lets it come back to the centre when they are let go; a stick, the tilt
// and the on-screen wheel give the lock itself, at any speed.
#include <cmath>
#include <string>
#include <tuple>

#include "platform/drive/steering_settings.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

enum class Way { Key, Button, Stick, Tilt, Wheel };

const char* nameOf(Way way) {
    static constexpr const char* kNames[] = {"Key", "Button", "Stick", "Tilt", "Wheel"};
    return kNames[static_cast<int>(way)];
}

std::string wayAndSpeed(const ::testing::TestParamInfo<std::tuple<Way, float>>& i) {
    return std::string(nameOf(std::get<0>(i.param))) + "At" +
           std::to_string(static_cast<int>(std::get<1>(i.param))) + "kmh";
}

constexpr int kSteeringFinger = 2;
constexpr float kNoSlide = 10;  // m/s² of sideways pull the tyres hold without sliding

class SteeringWorld : public ControlsWorld {
protected:
    // Standing at the far end of the ground, facing its length, then on the accelerator (held) up to
    // `kmh`.
    void driveUpTo(float kmh) {
        letGo(Way::Key);
        world.input().release(rt::Key::Up);
        car().transform().setPosition({0, 0, -390});
        car().transform().setRotation(rt::Quat::identity());
        body().setVelocity({});
        body().setAngularVelocity({});
        run(1);
        world.input().press(rt::Key::Up);
        ASSERT_TRUE(runUntil([&] { return vehicle->speed() >= kmh; }, 20)) << kmh << " km/h";
    }
    // Steers right: all the way with a key or a button; half way with a stick, the tilt or the wheel.
    void steerRight(Way way) {
        rt::SteeringSettings& settings = rt::SteeringSettings::of(world);
        settings.useTiltSteering = way == Way::Tilt;
        settings.useSteeringWheel = way == Way::Wheel;
        run(0.05f);  // the controls show the chosen scheme
        switch (way) {
            case Way::Key:
                world.input().press(rt::Key::Right);
                break;
            case Way::Button:
                press(*controls->right, kSteeringFinger);
                break;
            case Way::Stick:
                world.input().setSteerAxis(0.5f);
                break;
            case Way::Tilt:
                world.input().setTilt(16.5f);  // half way from 3 degrees to 30
                break;
            case Way::Wheel: {
                rt::Rect wheel = world.ui().screenRect(*controls->steeringWheel);
                world.input().touchDown(kSteeringFinger, wheel.center());
                run(0.05f);
                world.input().touchMove(kSteeringFinger,
                                        {wheel.center().x + 0.3f * wheel.width, wheel.center().y});
                break;
            }
        }
    }
    void letGo(Way way) {
        switch (way) {
            case Way::Key:
                world.input().release(rt::Key::Right);
                break;
            case Way::Stick:
                world.input().setSteerAxis(0);
                break;
            case Way::Tilt:
                world.input().setTilt(0.0f);
                break;
            case Way::Button:
            case Way::Wheel:
                lift(kSteeringFinger);
                break;
        }
    }
    void steerHalfASecondAt(float kmh, Way way) {
        driveUpTo(kmh);
        steerRight(way);
        run(0.5f);
    }
    // The sideways pull of the turn the vehicle is in, m/s².
    float sidewaysPull() { return std::fabs(body().angularVelocity().y) * body().velocity().length(); }
};

// Let go after steering, the wheels come back to the centre within a fifth of a second, never winding
// on further on the way, and the turn ends with them: the nose swings only a few degrees more.
class LetGoTest : public SteeringWorld, public ::testing::WithParamInterface<std::tuple<Way, float>> {};

TEST_P(LetGoTest, TheWheelsComeBackToTheCentreAndTheTurnEnds) {
    auto [way, kmh] = GetParam();
    steerHalfASecondAt(kmh, way);
    ASSERT_GT(vehicle->steering(), 0.1f);
    letGo(way);
    float released = heading();
    float last = vehicle->steering();
    bool straight = false;
    for (int frame = 0; frame < 12 && !straight; ++frame) {
        world.tick(kFrame);
        EXPECT_LE(vehicle->steering(), last) << "frame " << frame << " after letting go";
        last = vehicle->steering();
        straight = last == 0;
    }
    EXPECT_TRUE(straight) << "still at " << last << " of the lock";
    EXPECT_EQ(vehicle->wheels[0].steerAngle, 0);
    run(1);
    EXPECT_LT(std::fabs(heading() - released), 5) << "degrees it turned on after letting go";
    EXPECT_LT(std::fabs(body().angularVelocity().y), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(KeysAndButtons, LetGoTest,
                         ::testing::Combine(::testing::Values(Way::Key, Way::Button),
                                            ::testing::Values(0.0f, 30.0f, 90.0f)),
                         wayAndSpeed);

// The same second on a key or a button, coasting: the faster it goes, the less lock it takes, never more
// than the tyres hold, and the wider the turn.
class HeldKeyTest : public SteeringWorld, public ::testing::WithParamInterface<Way> {};

TEST_P(HeldKeyTest, SteersLessAtSpeed) {
    struct Turn {
        float kmh;
        float lock = 0, turned = 0, pull = 0;
    };
    Turn turns[] = {{30}, {60}, {90}};
    for (Turn& t : turns) {
        driveUpTo(t.kmh);
        world.input().release(rt::Key::Up);
        float from = heading();
        steerRight(GetParam());
        for (int frame = 0; frame < 60; ++frame) {
            world.tick(kFrame);
            t.pull = std::max(t.pull, sidewaysPull());
        }
        t.lock = vehicle->wheels[0].steerAngle;
        t.turned = heading() - from;
        letGo(GetParam());
    }
    for (size_t i = 0; i < std::size(turns); ++i) {
        SCOPED_TRACE(std::to_string(turns[i].kmh) + " km/h");
        EXPECT_GT(turns[i].turned, 15) << "it still turns";
        EXPECT_LT(turns[i].pull, kNoSlide);
        if (i == 0) continue;
        EXPECT_LT(turns[i].lock, turns[i - 1].lock * 0.6f);
        EXPECT_LT(turns[i].turned, turns[i - 1].turned * 0.8f);
    }
}

INSTANTIATE_TEST_SUITE_P(KeysAndButtons, HeldKeyTest, ::testing::Values(Way::Key, Way::Button),
                         [](const ::testing::TestParamInfo<Way>& i) { return nameOf(i.param); });

using SteeringTest = SteeringWorld;

TEST_F(SteeringTest, WithTheHandbrakeAHeldKeyHasTheWholeLockForASlide) {
    driveUpTo(60);
    world.input().release(rt::Key::Up);
    world.input().press(rt::Key::Brake);
    steerRight(Way::Key);
    run(0.5f);
    EXPECT_EQ(vehicle->steering(), 1);
    EXPECT_NEAR(vehicle->wheels[0].steerAngle, vehicle->lock(), 0.01f);
}

// A stick, the tilt and the on-screen wheel say how far to steer: the wheels go there at any speed, and
// back as the hand comes back.
class LockTest : public SteeringWorld, public ::testing::WithParamInterface<std::tuple<Way, float>> {};

TEST_P(LockTest, IsTheLockAskedForAtAnySpeed) {
    auto [way, kmh] = GetParam();
    steerHalfASecondAt(kmh, way);
    EXPECT_NEAR(vehicle->steering(), 0.5f, 1e-4f);
    letGo(way);
    EXPECT_TRUE(runUntil([&] { return vehicle->steering() == 0; }, 0.4f)) << vehicle->steering();
}

INSTANTIATE_TEST_SUITE_P(SticksTiltAndWheel, LockTest,
                         ::testing::Combine(::testing::Values(Way::Stick, Way::Tilt, Way::Wheel),
                                            ::testing::Values(20.0f, 90.0f)),
                         wayAndSpeed);

// A driver with their own hands on the wheel (the autopilot) has the lock they ask for, past what a key
// would take at that speed, for as long as the controls drive; let go, the controls steer again.
TEST_F(SteeringTest, ADriversOwnHandsOnTheWheelTurnItAsFarAsTheyAsk) {
    driveUpTo(90);
    vehicle->holdSteering(0.6f);
    run(0.5f);
    EXPECT_NEAR(vehicle->steering(), 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 0.6f);

    controls->group->alpha = 0;
    run(0.5f);
    EXPECT_EQ(vehicle->steering(), 0) << "hidden controls drive nothing";
    controls->group->alpha = 1;

    vehicle->holdSteering(std::nullopt);
    steerRight(Way::Key);
    run(0.5f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 1);
    EXPECT_GT(vehicle->steering(), 0);
    EXPECT_LT(vehicle->steering(), 0.6f) << "a key at speed takes less";
}

}  // namespace
}  // namespace vehicle_test
