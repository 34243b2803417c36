/*
 * Drives the vehicle through its on-screen controls, keys, stick axis and tilt reading, then
 * checks what arrives in the vehicle's input and how the chase camera, sounds and speedometer
 * respond. The usual path is to change the world's input or the steering settings, run a little
 * simulated time so that the controls pick the change up, and then read the result. Touches carry
 * finger numbers, so a test can hold several buttons at once and lift each finger by itself. The
 * steering settings belong to the world and decide which on-screen steering is shown and whether
 * tilt counts.
 */
#include <cmath>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/driving_controls.h"
#include "platform/drive/speedometer.h"
#include "platform/drive/steering_settings.h"
#include "platform/drive/vehicle_sounds.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using ControlsTest = ControlsWorld;

TEST_F(ControlsTest, HoldingTheOnScreenAcceleratorDrivesForward) {
    press(*controls->accelerate);
    run(4);
    lift();
    EXPECT_GT(car().position().z, 20.0f);
    EXPECT_GT(upright(), 0.98f);
}

// After each lift the world runs a few frames before the next press, so a steer of -1 comes from
// the left button alone and not from a mix with the right one. The last two checks make sure that
// neither the brake nor the steering sticks once the final finger is up.
TEST_F(ControlsTest, OnScreenBrakeAndSteeringButtonsWork) {
    press(*controls->right);
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 1.0f);
    lift();
    run(0.05f);
    press(*controls->left);
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, -1.0f);
    lift();
    run(0.05f);
    press(*controls->brake);
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().brake, 1.0f);
    lift();
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().brake, 0.0f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 0.0f);
}

// Finger 1 holds the accelerator, 2 and then 3 steer, and 4 taps the camera button. Each check
// reads the throttle as well as the steering, so a touch that disturbs another finger's button
// shows up.
TEST_F(ControlsTest, EachButtonFollowsItsOwnFinger) {
    press(*controls->accelerate, 1);
    run(0.1f);
    press(*controls->left, 2);
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().throttle, 1.0f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, -1.0f);
    EXPECT_FALSE(world.input().pointerHeld()) << "fingers on driving buttons are not the pointer";

    // The steering thumb moves across; the accelerator's finger slides off its button and stays down.
    lift(2);
    // No frame runs between lifting finger 2 and this press, so the steering has to go from -1 to
    // 1 without passing through a frame of rest.
    press(*controls->right, 3);
    // The press belongs to the finger and not to the place under it: once finger 1 has gone down
    // on the accelerator, moving it off the button must leave the throttle at 1.
    world.input().touchMove(1, {640, 360});
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 1.0f);
    EXPECT_FLOAT_EQ(vehicle->input().throttle, 1.0f);

    // A third finger tapping the camera button changes the view and nothing else.
    int view = chase->view;
    rt::Vec2 cam = world.ui().screenRect(controls->cameraButton->object()).center();
    // Down and up fall in separate runs, so the tap lasts a few frames, as a real one does.
    world.input().touchDown(4, cam);
    run(0.05f);
    world.input().touchUp(4, cam);
    run(0.05f);
    EXPECT_NE(chase->view, view);
    EXPECT_FLOAT_EQ(vehicle->input().throttle, 1.0f);

    // Lifting finger 1 ends the throttle although it is no longer over the button, and leaves
    // finger 3 steering.
    lift(1);
    run(0.05f);
    EXPECT_FLOAT_EQ(vehicle->input().throttle, 0.0f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 1.0f);
    lift(3);
    run(0.05f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 0.0f);
}

// The key goes down once and stays down throughout. While the group's alpha is 0 it moves nothing;
// when alpha returns to 1 the same held key drives off, without a new press.
TEST_F(ControlsTest, HiddenControlsDoNotDriveEvenFromTheKeyboard) {
    controls->group->alpha = 0;
    world.input().press(rt::Key::Up);
    run(2);
    EXPECT_LT(std::fabs(car().position().z), 0.1f);
    EXPECT_FALSE(controls->accelerate->pressable());
    controls->group->alpha = 1;
    run(2);
    EXPECT_GT(car().position().z, 2.0f);
}

TEST_F(ControlsTest, TheSteeringSchemeDecidesWhatIsShown) {
    struct Case {
        bool tilt, wheel;
        bool buttonsShown, wheelShown;
    };
    // Tilt steering hides both the buttons and the wheel, and the wheel replaces the buttons. No
    // row sets both flags, so the result for that combination is not fixed here.
    const Case cases[] = {
        {false, false, true, false}, {true, false, false, false}, {false, true, false, true}};
    rt::SteeringSettings& settings = rt::SteeringSettings::of(world);
    for (const Case& c : cases) {
        settings.useTiltSteering = c.tilt;
        settings.useSteeringWheel = c.wheel;
        run(0.05f);
        // A failure prints the two flags as digits: "10" is the tilt row and "01" the wheel row.
        EXPECT_EQ(controls->left->object().activeSelf(), c.buttonsShown) << c.tilt << c.wheel;
        EXPECT_EQ(controls->right->object().activeSelf(), c.buttonsShown) << c.tilt << c.wheel;
        EXPECT_EQ(controls->steeringWheel->activeSelf(), c.wheelShown) << c.tilt << c.wheel;
    }
}

TEST_F(ControlsTest, TiltSteeringFollowsTheGamepadAxisAndTheKeys) {
    rt::SteeringSettings::of(world).useTiltSteering = true;
    world.input().setSteerAxis(-0.5f);
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, -0.5f);
    // The axis goes back to 0 before the key is pressed, so the full lock that follows can come
    // from the key alone.
    world.input().setSteerAxis(0);
    world.input().press(rt::Key::Right);
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 1.0f);
}

TEST_F(ControlsTest, TheDevicesTiltSteersInTheTiltSchemeAndOnlyThere) {
    struct Case {
        bool tiltScheme;
        float degrees;
        // The expected share of full lock is the angle past 3 degrees divided by the 27 that
        // remain up to 30, keeping the sign: 16.5 gives 13.5 / 27 = 0.5, and -75 is held at -1.
        float steer;
    };
    // Full lock at 30 degrees; the first 3 still drive straight.
    const Case cases[] = {{true, 0, 0},  {true, 2.5f, 0}, {true, 16.5f, 0.5f}, {true, -16.5f, -0.5f},
                          {true, 30, 1}, {true, -75, -1}, {false, 30, 0},      {false, -16.5f, 0}};
    rt::SteeringSettings& settings = rt::SteeringSettings::of(world);
    for (const Case& c : cases) {
        settings.useTiltSteering = c.tiltScheme;
        world.input().setTilt(c.degrees);
        run(0.05f);
        EXPECT_NEAR(vehicle->input().steer, c.steer, 1e-4f) << c.tiltScheme << " " << c.degrees;
    }
    settings.useTiltSteering = true;
    // A tilt of 30 alone would give 1, so reading -0.5 below proves that the stick won and that
    // the two were not added.
    world.input().setTilt(30);
    world.input().setSteerAxis(-0.5f);
    run(0.05f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, -0.5f) << "a gamepad's stick, when it is moved, goes first";
    world.input().setSteerAxis(0);
    // An empty value means that there is no reading at all, which is different from 0 degrees. The
    // axis is cleared first because it would otherwise go on deciding the steering.
    world.input().setTilt(std::nullopt);
    run(0.05f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 0) << "a device without an accelerometer drives straight";
}

TEST_F(ControlsTest, DraggingTheSteeringWheelSteers) {
    rt::SteeringSettings::of(world).useSteeringWheel = true;
    // The wheel must be shown before its rectangle is read from the screen.
    run(0.05f);
    rt::Rect wheel = world.ui().screenRect(*controls->steeringWheel);
    press(*controls->accelerate, 1);
    world.input().touchDown(2, wheel.center());
    run(0.05f);
    // A drag of one whole width goes well past full lock, so the result also shows the clamp at 1;
    // steering_test.cpp reaches half lock with 0.3 of the width.
    world.input().touchMove(2, {wheel.center().x + wheel.width, wheel.center().y});
    // Another finger down elsewhere does not take the wheel from the one turning it.
    world.input().touchDown(3, {640, 200});
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 1.0f);
    EXPECT_FLOAT_EQ(vehicle->input().throttle, 1.0f);
    lift(2);
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->input().steer, 0.0f);
    EXPECT_FLOAT_EQ(vehicle->input().throttle, 1.0f);
}

TEST_F(ControlsTest, TheSteeringSettingsSurviveASceneChange) {
    rt::SteeringSettings::of(world).useTiltSteering = true;
    world.scenes().add("Other", [](rt::SceneBuilder& b) { b.object("Empty"); });
    world.scenes().load("Other");
    run(0.1f);
    // The settings are fetched afresh from the world after the load, so the value has to have
    // outlived the first scene.
    EXPECT_TRUE(rt::SteeringSettings::of(world).useTiltSteering);
}

TEST_F(ControlsTest, TheCameraButtonAndKeyCycleTheChaseViews) {
    EXPECT_EQ(chase->viewName(), "Behind");
    controls->cameraButton->click();
    EXPECT_EQ(chase->viewName(), "Far");
    // The key is down for several frames and must still move on by one view. From "Bonnet" two
    // clicks lead back to "Behind", so the cycle has four views.
    world.input().press(rt::Key::Camera);
    run(0.05f);
    world.input().release(rt::Key::Camera);
    EXPECT_EQ(chase->viewName(), "Bonnet");
    for (int i = 0; i < 2; ++i) controls->cameraButton->click();
    EXPECT_EQ(chase->viewName(), "Behind");
}

TEST_F(ControlsTest, TheChaseCameraSettlesBehindAndAboveTheVehicle) {
    run(2);
    rt::Vec3 cam = chase->transform().position();
    rt::Vec3 at = car().position();
    // The vehicle faces +z, so a camera behind it has the smaller z and the difference is
    // positive.
    EXPECT_NEAR(at.z - cam.z, chase->views[0].distance, 0.1f);
    EXPECT_NEAR(cam.y - at.y, chase->views[0].height, 0.1f);
    EXPECT_NEAR(cam.x, at.x, 0.1f);
    EXPECT_GT(chase->transform().forward().z, 0.9f);  // looking ahead at it
    // Driving off, it stays close behind.
    world.input().press(rt::Key::Up);
    run(5);
    rt::Vec3 behind = car().position() - chase->transform().position();
    float gap = std::hypot(behind.x, behind.z);  // along the ground: the height stays the view's own
    // It eases after the vehicle: the faster it goes, the further the camera trails.
    float trail = vehicle->forwardSpeed() / chase->positionDamping;
    EXPECT_LT(gap, chase->views[0].distance + trail + 0.5f);
    EXPECT_GT(chase->getComponent<rt::Camera>()->fieldOfView, chase->views[0].fieldOfView);
}

TEST_F(ControlsTest, TheVehicleMakesItsSoundsInAllAudioSources) {
    rt::SceneObject* sounds = world.find("All Audio Sources");
    ASSERT_NE(sounds, nullptr);
    auto* s = sounds->getComponent<rt::VehicleSounds>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->engine->isPlaying());
    float idle = s->engine->pitch;
    world.input().press(rt::Key::Up);
    run(1.5f);
    EXPECT_GT(s->engine->pitch, idle + 0.3f);
    sounds->setActive(false);  // the pause menu silences the vehicle
    EXPECT_FALSE(s->engine->isPlaying());
}

TEST_F(ControlsTest, ACrashPlaysTheCrashSound) {
    rt::SceneObject& wall = world.createObject("Wall");
    wall.transform().localPosition = {0, 1.5f, 25};
    // The box stands on the ground, from y 0 to 3, with its near face at z 24.5.
    wall.addComponent<rt::BoxCollider>().size = {10, 3, 1};
    auto* s = world.find("All Audio Sources")->getComponent<rt::VehicleSounds>();
    world.input().press(rt::Key::Up);
    run(5);
    // The key stays down after the impact, so the vehicle goes on pushing at the wall; that
    // lasting contact must not play the sound again.
    EXPECT_EQ(s->crash->oneShotCount(), 1);
}

TEST_F(ControlsTest, TheSpeedometerShowsWholeKilometresPerHour) {
    rt::SceneObject& label = world.createObject("Speed");
    auto& text = label.addComponent<rt::Text>();
    auto& meter = label.addComponent<rt::Speedometer>();
    meter.vehicle = rt::Ref<rt::VehicleController>(*vehicle);
    meter.label = rt::Ref<rt::Text>(text);
    run(0.1f);
    EXPECT_EQ(text.text, "0 km/h");
    world.input().press(rt::Key::Up);
    run(3);
    EXPECT_EQ(text.text, std::to_string(static_cast<int>(std::lround(vehicle->speed()))) + " km/h");
    // Without this check, a vehicle that never moved would pass with "0 km/h" on both sides.
    EXPECT_NE(text.text, "0 km/h");
}

// Parked by the game (held still, moved to its place) and then paused: no physics step runs, and the
// label still reads the body as it stands.
TEST_F(ControlsTest, TheSpeedometerReadsTheBodyAsItStandsWhenTheGameHoldsIt) {
    rt::SceneObject& label = world.createObject("Speed");
    auto& text = label.addComponent<rt::Text>();
    auto& meter = label.addComponent<rt::Speedometer>();
    meter.vehicle = rt::Ref<rt::VehicleController>(*vehicle);
    meter.label = rt::Ref<rt::Text>(text);
    world.input().press(rt::Key::Up);
    run(3);
    ASSERT_GT(vehicle->speed(), 30);
    world.input().release(rt::Key::Up);
    auto* body = vehicle->getComponent<rt::Rigidbody>();
    // The body was moving at over 30 km/h when it was made kinematic, so a label that kept the
    // last driven speed would fail below.
    body->isKinematic = true;
    vehicle->transform().setPosition(vehicle->transform().position() + rt::Vec3{0, 0, 2});
    // Half a second at this scale is 0.0005 s of game time, too little for a physics step, while
    // frames still run and can refresh the label.
    world.clock().setTimeScale(0.001f);
    run(0.5f);
    EXPECT_EQ(text.text, "0 km/h");
    world.clock().setTimeScale(1);
    body->isKinematic = false;
    run(0.5f);
    EXPECT_EQ(text.text, std::to_string(static_cast<int>(std::lround(vehicle->speed()))) + " km/h");
}

}  // namespace
}  // namespace vehicle_test
