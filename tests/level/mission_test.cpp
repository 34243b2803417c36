// The rescue mission and the HUD in the real level scene, played as a player plays them: the pick-up,
// the bay, a person run over, the river, road works, and the one outcome each level end records.
#include <gtest/gtest.h>

#include <cmath>

#include "level/ray_cast_controller.h"
#include "level/tags.h"
#include "level_scene.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/driving_controls.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace level_test {
namespace {

using game::RayCastController;

class Mission : public ::testing::Test, public LevelScene {
public:
    // 0 while the controls are hidden and 1 once the player has them, so it tells whether the
    // intro or the pick-up still holds them back.
    float alpha() { return manager().controlsGroup->alpha; }
    // Past the intro: the driving camera and the controls have taken over.
    void pastIntro() { driver.run(game::GameManager::kIntroSeconds + 0.1); }
    void drive(float seconds) { driver.hold(rt::Key::Up, seconds); }
};

// Levels count from 1 and vehicles from 0: level 3 takes spawn point and parking group 2, while
// the stored vehicle 2 is used as it is.
TEST_F(Mission, TheLevelsSpawnPointGroupAndCamerasAsTheLevelSetupLeavesThem) {
    startLevel(3, 2);
    EXPECT_EQ(manager().levelpref, 3);
    EXPECT_TRUE(vehicle().activeInHierarchy());
    EXPECT_EQ(&vehicle(), hud().vehicles[2].get()) << "the stored vehicle is the one that drives";
    rt::Vec3 spawn = manager().spawnPoints[2]->position();
    EXPECT_NEAR(vehicle().position().x, spawn.x, 0.01f);
    EXPECT_NEAR(vehicle().position().z, spawn.z, 0.01f);
    for (size_t i = 0; i < manager().parkingPoints.size(); ++i)
        EXPECT_EQ(manager().parkingPoints[i]->activeSelf(), i == 2) << "group " << i;
    ASSERT_EQ(manager().m_targetThings.size(), size_t(game::kMissionThings));
    EXPECT_FALSE(manager().guidance()->activeSelf());
    EXPECT_EQ(alpha(), 0);
    // Stops 0.1 s short of the intro's end and then goes 0.1 s past it, which ties the change of
    // cameras, guidance and controls to that moment.
    driver.run(game::GameManager::kIntroSeconds - 0.1);
    EXPECT_TRUE(manager().camera(game::LevelCamera::Intro)->enabled()) << "the intro camera shows";
    driver.run(0.2);
    EXPECT_FALSE(manager().camera(game::LevelCamera::Intro)->enabled());
    EXPECT_TRUE(manager().camera(game::LevelCamera::Driving)->enabled());
    EXPECT_TRUE(manager().guidance()->activeSelf());
    EXPECT_EQ(alpha(), 1);
    EXPECT_FALSE(manager().m_ControlHurdles->activeSelf());
    EXPECT_TRUE(hud().source->object().activeInHierarchy()) << "the siren starts with the driving";
}

// The pick-up follows a timetable that starts when kTake001 becomes 1: the doors open at once, the
// pick-up scene goes after 5 s as they close, and the controls return at 6.5 s. The checks have to
// keep this order, since each run moves the same timetable on.
TEST_F(Mission, DrivingOverTheAccidentPointParksTheAmbulanceOpensTheDoorsAndHandsItBack) {
    startLevel(1);
    autopilot(true);
    ASSERT_TRUE(driver.runUntil([&] { return prefs().getInt(game::key::kTake001) == 1; }, 90));
    rt::SceneObject& point = *manager().accidentMarker()->find("AccidentPoint");
    EXPECT_FALSE(point.activeSelf()) << "met once: the point is gone";
    EXPECT_NEAR(vehicle().position().y, RayCastController::kParkedHeight, 1e-4f);
    EXPECT_NEAR(vehicle().position().x, point.position().x, 1e-3f);
    EXPECT_NEAR(vehicle().position().z, point.position().z, 1e-3f);
    // A kinematic body is not moved by forces or collisions, so the ambulance stays on the point
    // while the doors are open. It has to be dynamic again when the controls return.
    EXPECT_TRUE(vehicle().getComponent<rt::Rigidbody>()->isKinematic);
    EXPECT_EQ(alpha(), 0);
    EXPECT_TRUE(mission().LeftDoor->getComponent<rt::Animation>()->isPlaying("OrangeLeftOpen"));
    EXPECT_TRUE(mission().RightDoor->getComponent<rt::Animation>()->isPlaying("OrangeRightOpen"));
    driver.tick();
    EXPECT_FALSE(manager().accidentMarker()->activeSelf());
    EXPECT_TRUE(manager().pickUpScene()->activeSelf());
    EXPECT_TRUE(manager().pickUpCamera()->activeSelf());
    EXPECT_TRUE(manager().wayToHospital()->activeSelf());
    driver.run(RayCastController::kDoorsOpenSeconds);
    EXPECT_TRUE(mission().LeftDoor->getComponent<rt::Animation>()->isPlaying("OrangeleftClose"));
    EXPECT_FALSE(manager().pickUpScene()->activeSelf()) << "the pick-up scene goes 5 s later";
    EXPECT_FALSE(manager().pickUpCamera()->activeSelf());
    EXPECT_TRUE(manager().wayToHospital()->activeSelf()) << "the way to the hospital stays";
    EXPECT_EQ(alpha(), 0) << "hidden until 6.5 s";
    driver.run(RayCastController::kDoorsClosingSeconds);
    EXPECT_EQ(alpha(), 1);
    EXPECT_FALSE(vehicle().getComponent<rt::Rigidbody>()->isKinematic);
    EXPECT_NEAR(vehicle().position().y, RayCastController::kParkedHeight, 0.05f)
        << "it stands where it was put";
}

// The bar gains about 0.3 a second, so a full one takes 1 / 0.3 = 3.33 s. Leaving the bay sets it
// back to 0, and the second stay has to last the whole time again, not just the rest.
TEST_F(Mission, StandingInTheBayFillsTheBarInThreeAndAThirdSecondsAndLeavingStartsAgain) {
    startLevel(1);
    autopilot(true);
    rt::Image& bar = *mission().LoadingImage;
    ASSERT_TRUE(driver.runUntil([&] { return mission().LoadingBar->activeSelf(); }, 150));
    driver.run(1);
    autopilot(false);
    EXPECT_NEAR(bar.fillAmount, 0.3f, 0.05f);
    EXPECT_EQ(prefs().getInt(game::key::kPosition1), 1);
    EXPECT_EQ(prefs().getInt(game::key::kPosition2), 0);
    // Backing out of the bay before the bar is full empties it.
    world.input().press(rt::Key::Down);
    // The wait ends on either event, so the check after it tells a bar that was left in time from
    // one that filled up first.
    driver.runUntil([&] { return !mission().LoadingBar->activeSelf() || hud().levelEnded(); }, 6);
    world.input().release(rt::Key::Down);
    ASSERT_FALSE(hud().levelEnded()) << "it left before the bar was full";
    EXPECT_EQ(bar.fillAmount, 0);
    autopilot(true);
    ASSERT_TRUE(driver.runUntil([&] { return mission().LoadingBar->activeSelf(); }, 20));
    int steps = 0;
    // The count goes up at each check and is not 0 when tested, so levelEnded() alone ends the
    // wait. At 60 steps a second 200 steps are 3.33 s, and the tolerance of 0.2 allows 12 steps
    // either way.
    driver.runUntil([&] { return ++steps && hud().levelEnded(); }, 6);
    EXPECT_NEAR(steps / 60.0, 1 / RayCastController::kBarPerSecond, 0.2) << "a full bar takes 3.3 s";
    EXPECT_EQ(outcome(), "LevelComplete");
}

// The hit only leaves gameOver pending for kCrashSeconds, while the level runs on. The test looks
// 0.2 s before the crash is due and again 0.1 s after it.
TEST_F(Mission, RunningOverAPersonEndsTheLevelAsACrashThreeSecondsLaterWithTheSecondsLeft) {
    startLevel(2);
    pastIntro();
    rt::SceneObject& person = inFront("Pedestrian", std::string(game::tag::kMen), 9, {0.6f, 1.8f, 0.6f});
    driveUntil([&] { return !person.activeSelf(); }, 5);
    EXPECT_FALSE(person.activeSelf());
    EXPECT_FALSE(mission().controller->activeSelf()) << "the controls go";
    EXPECT_TRUE(mission().killtxt->object().activeInHierarchy());
    EXPECT_TRUE(mission().isInvoking("gameOver"));
    driver.run(RayCastController::kCrashSeconds - 0.2);
    EXPECT_TRUE(outcome().empty());
    EXPECT_FALSE(hud().outcome().has_value()) << "the level runs on until the crash is recorded";
    // Read about 0.2 s before the crash is recorded, so the stored value may be one lower: 87.1
    // here can be 86.9 by then, stored as 86. Hence the tolerance of 1.
    float left = hud().mytime;
    driver.run(0.3);
    EXPECT_EQ(outcome(), "Crash");
    EXPECT_EQ(prefs().getInt(game::key::kEarning), 0);
    EXPECT_NEAR(prefs().getInt(game::key::kTime), std::trunc(left), 1)
        << "the crash keeps the whole seconds left";
    driver.runUntil([&] { return !inLevel(); }, 2);
    EXPECT_EQ(world.scenes().current(), "Game Over");
    EXPECT_EQ(prefs().getString(game::key::kGameOver), "Crash");
    EXPECT_EQ(prefs().getInt(game::key::kTotalEarning), 0) << "paid once: nothing for a crash";
}

TEST_F(Mission, RoadWorksOnlyShakeThePhoneAndTheLevelGoesOn) {
    startLevel(2);
    pastIntro();
    int before = world.device().vibrations();
    inFront("Barrier", std::string(game::tag::kHardle), 8, {3, 1, 0.4f});
    drive(2.5f);
    EXPECT_EQ(world.device().vibrations(), before + 1);
    // Longer than the 3 s a crash takes to be recorded, so one set off by the barrier would show
    // by now.
    driver.run(4);
    EXPECT_TRUE(outcome().empty());
    EXPECT_TRUE(inLevel());
}

// The river ends the level in two steps: the chase camera is switched off at once and the crash
// follows 2 s later, sooner than the 3 s after running over a person. The outcome is therefore
// still empty when the camera stops.
TEST_F(Mission, DrivingIntoTheRiverStopsTheCameraAndCrashesTwoSecondsLater) {
    startLevel(3);
    pastIntro();
    facingTheRiver();
    auto* chase = manager().camera(game::LevelCamera::Driving)->getComponent<rt::ChaseCamera>();
    driveUntil([&] { return !chase->enabled(); }, 6);
    EXPECT_FALSE(chase->enabled()) << "the view stops following at once";
    EXPECT_TRUE(outcome().empty());
    driver.run(2.1);
    EXPECT_EQ(outcome(), "Crash");
    driver.runUntil([&] { return !inLevel(); }, 2);
    EXPECT_EQ(world.scenes().current(), "Game Over");
}

// The first end wins: once levelEnded() holds, an empty clock, the gameOver flag and a direct call
// of gameOver() must leave the stored outcome, time and earning as they are.
TEST_F(Mission, ALevelEndRecordsOneOutcomeAndAsksForTheResultScreenOnce) {
    startLevel(1);
    autopilot(true);
    ASSERT_TRUE(driver.runUntil([&] { return hud().levelEnded(); }, 150));
    EXPECT_EQ(outcome(), "LevelComplete");
    int time = prefs().getInt(game::key::kTime), earning = prefs().getInt(game::key::kEarning);
    // The level's own record is what the keys were written from.
    ASSERT_TRUE(hud().outcome().has_value());
    EXPECT_EQ(hud().outcome()->outcome, "LevelComplete");
    EXPECT_EQ(hud().outcome()->secondsLeft, time);
    EXPECT_EQ(hud().outcome()->earning, earning);
    // The bay keeps calling, the clock runs down, a crash is signalled: nothing is written again.
    hud().mytime = 0;
    hud().gameOver = true;
    mission().gameOver();
    driver.tick();
    EXPECT_EQ(outcome(), "LevelComplete");
    EXPECT_EQ(prefs().getInt(game::key::kTime), time);
    EXPECT_EQ(prefs().getInt(game::key::kEarning), earning);
    driver.runUntil([&] { return world.scenes().current() == "Game Over"; }, 2);
    EXPECT_EQ(world.scenes().current(), "Game Over");
    driver.run(1);
    // The result screen adds kEarning to a total that began empty, so the two are equal after one
    // payment; an earning of 120 paid twice would read 240.
    EXPECT_EQ(prefs().getInt(game::key::kTotalEarning), earning) << "one level end, one payment";
}

TEST_F(Mission, TheClockRunningOutRecordsATimeUpOnce) {
    startLevel(9);
    driver.runUntil([&] { return hud().GameStart; }, 10);
    // Set after GameStart, because the clock stands until then. Half a second runs out within the
    // 2 s wait below, which the 110 s of level 9 would not.
    hud().mytime = 0.5f;
    driver.runUntil([&] { return hud().levelEnded(); }, 2);
    EXPECT_EQ(outcome(), "TimeUp");
    EXPECT_EQ(prefs().getInt(game::key::kTime), 0);
    EXPECT_EQ(prefs().getInt(game::key::kEarning), 0);
    EXPECT_EQ(hud().timeText->text, "00:00");
    EXPECT_EQ(hud().timeText->color, rt::Color::red());
    EXPECT_TRUE(hud().timeWarning->object().activeSelf());
    driver.runUntil([&] { return !inLevel(); }, 2);
    EXPECT_EQ(world.scenes().current(), "Game Over");
}

}  // namespace
}  // namespace level_test
