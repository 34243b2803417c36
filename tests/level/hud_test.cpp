// The level HUD as the player meets it: the clock's text, what the level is worth, pause and the back
// key with their sound and time, the settings a level applies, the first level's tutorial, and the
// stored levels and vehicles the level has no place for.
#include <gtest/gtest.h>

#include "ads/ads_loader.h"
#include "level/ray_cast_controller.h"
#include "level_scene.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/camera.h"
#include "settings/check_quality_settings_on_game_play.h"

namespace level_test {
namespace {

using game::HudCameraScript;

// Seconds are rounded to a whole number, held at zero from below, then split by decimal digits and
// not into minutes: 160 gives 1 and 60, so "01:60", while 9.5 rounds up to 10 and gives "00:10".
TEST(HudClock, SecondsAreShownAsTheyAreWithAColonBeforeTheLastTwoDigits) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{200, "02:00"},  {160, "01:60"},  {59.4f, "00:59"}, {340, "03:40"},   {110, "01:10"},
                 {9.5f, "00:10"}, {0.4f, "00:00"}, {-0.7f, "00:00"}, {12345, "123:45"}};
    for (const auto& c : cases) EXPECT_EQ(HudCameraScript::clockText(c.seconds), c.shown) << c.seconds;
}

// A level is worth 150 with 340 down to 130 seconds left, 120 from 129 to 60 and 90 from 59 to 5.
// A fraction between two bands returns the value passed in as before: 129.5 after 150 is still
// 150, and at 129 it becomes 120.
TEST(HudEarning, TheBandsHoldAtTheirEdgesAndKeepTheLastValueBetweenThem) {
    const struct {
        float left;
        int before, worth;
    } cases[] = {{340, 0, 150},  {130, 0, 150},     {129.5f, 150, 150}, {129, 150, 120},
                 {60, 0, 120},   {59.5f, 120, 120}, {59, 120, 90},      {5, 0, 90},
                 {4.6f, 90, 90}, {341, 0, 0},       {2, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HudCameraScript::earningFor(c.left, c.before), c.worth) << c.left << " after " << c.before;
    EXPECT_EQ(HudCameraScript::timeLimit(9), 110);
    EXPECT_EQ(HudCameraScript::timeLimit(20), 340);
    EXPECT_EQ(HudCameraScript::timeLimit(0), 160);
    EXPECT_EQ(HudCameraScript::timeLimit(21), 0);
}

// GoogleTest builds a new fixture, and so a new LevelScene, for each test. hud() dereferences a
// static instance, so startLevel comes before its first use, while stored values the level reads
// at its start are set before startLevel.
class Hud : public ::testing::Test, public LevelScene {};

TEST_F(Hud, ThePauseMenuStopsTimeAndSoundAndResumeOrTheBackKeyBringsThemBack) {
    startLevel(4);
    driver.run(6);
    ASSERT_TRUE(driver.tapMethod("HudCameraScript", "pauseFunction"));
    EXPECT_TRUE(hud().isPause);
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.001f);
    EXPECT_TRUE(hud().pauseMenu->activeSelf());
    EXPECT_FALSE(hud().allSounds->activeSelf());
    EXPECT_FALSE(hud().ambAlarm->activeSelf());
    EXPECT_EQ(world.audio().listenerVolume(), 0);
    EXPECT_TRUE(rt::Camera::main(world)->getComponent<rt::AudioSource>()->mute);
    // At a time scale of 0.001 the 4 s below are still about 0.004 s of game time, more than
    // EXPECT_FLOAT_EQ lets through. The slow time scale alone would not pass; the pause itself has
    // to stop the clock.
    float clock = hud().mytime;
    driver.run(4);  // the pause menu's full-screen ad is up for 3 s, and the back key would close it
    EXPECT_FLOAT_EQ(hud().mytime, clock) << "a paused clock stands";
    ASSERT_FALSE(world.ads().sandbox().fullScreen().has_value());
    driver.back();
    EXPECT_FALSE(hud().isPause);
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 1);
    EXPECT_EQ(world.audio().listenerVolume(), 1);
    EXPECT_FALSE(hud().pauseMenu->activeSelf());
    EXPECT_TRUE(hud().allSounds->activeSelf());
}

// A second press of the back key leaves the exit dialog up instead of closing it. The dialog slows
// time to the same 0.001 as the pause menu but does not set isPause, and No brings back both the
// time and the sounds.
TEST_F(Hud, TheBackKeyOpensTheExitDialogTwiceOverAndNoCarriesOn) {
    startLevel(4);
    driver.run(6);
    driver.back();
    driver.back();
    EXPECT_TRUE(hud().exitPanel->activeSelf());
    EXPECT_FALSE(hud().isPause) << "the clock creeps on behind the dialog";
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.001f);
    ASSERT_TRUE(driver.tapMethod("HudCameraScript", "No"));
    EXPECT_FALSE(hud().exitPanel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 1);
    EXPECT_TRUE(hud().allSounds->activeSelf());
}

// The volume belongs to the world's audio and not to the level, so MenuFun has to restore it
// before the scene changes. It is checked right after the tap and again on arrival.
TEST_F(Hud, LeavingForTheMenuFromThePauseMenuLeavesTheMenuAudible) {
    startLevel(4);
    driver.run(6);
    driver.tapMethod("HudCameraScript", "pauseFunction");
    ASSERT_TRUE(driver.tapMethod("HudCameraScript", "MenuFun"));
    EXPECT_EQ(world.audio().listenerVolume(), 1);
    EXPECT_TRUE(hud().loading->activeSelf());
    ASSERT_TRUE(driver.runUntil([&] { return driver.findTappable("LoadingManager", "SwitchScene", {}); }, 5));
    driver.tapMethod("LoadingManager", "SwitchScene");
    driver.runUntil([&] { return world.scenes().current() == "Main Menu"; }, 2);
    EXPECT_EQ(world.scenes().current(), "Main Menu");
    EXPECT_EQ(world.audio().listenerVolume(), 1);
}

// The pause menu silences the listener; however the level is left from behind it, what follows is heard.
TEST(HudListener, ALevelThatEndsBehindThePauseMenuLeavesTheResultScreenAudible) {
    // The running level is passed in because a plain function pointer cannot hold a capture. The
    // functions return void, as ASSERT_TRUE requires, and a failed ASSERT_TRUE leaves just that
    // function, so the checks in the loop still run.
    const struct {
        const char* how;
        const char* outcome;
        void (*end)(LevelScene&);
    } cases[] = {
        {"the bay's bar fills while paused", "LevelComplete",
         [](LevelScene& game) {
             game.driver.tapMethod("HudCameraScript", "pauseFunction");
             game.hud().endPosition = true;  // as the mission controller signals the full bar
         }},
        {"a crash while paused", "Crash",
         [](LevelScene& game) {
             game.driver.tapMethod("HudCameraScript", "pauseFunction");
             game.hud().gameOver = true;
         }},
        {"a restart from the pause menu in the bay, which the level's end overtakes", "LevelComplete",
         [](LevelScene& game) {
             game.autopilot(true);
             // The pause has to fall while the ambulance already stands in the bay, so that the
             // level's end and the restart compete; LevelComplete as the outcome means the end
             // won.
             ASSERT_TRUE(game.driver.runUntil(
                 [&] { return game.world.findObjectOfType<game::Autopilot>()->state == "In bay"; }, 120));
             ASSERT_TRUE(game.driver.tapMethod("HudCameraScript", "pauseFunction"));
             ASSERT_TRUE(game.driver.tapMethod("HudCameraScript", "RestartFun"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        LevelScene game;
        game.startLevel(1);
        game.driver.run(6);
        c.end(game);
        // In the restart case this also shows that RestartFun, unlike MenuFun, does not bring the
        // volume back by itself, so the way to the result screen has to.
        EXPECT_EQ(game.world.audio().listenerVolume(), 0) << "the pause menu was open";
        ASSERT_TRUE(game.driver.runUntil([&] { return game.world.scenes().current() == "Game Over"; }, 10));
        EXPECT_EQ(game.outcome(), c.outcome);
        EXPECT_EQ(game.world.audio().listenerVolume(), 1);
    }
}

// The counter of the ad rotation is read before and must be the same after, since this pause may
// not use up a turn. A frame is played after each change so that the level can react to it.
TEST_F(Hud, GoingToTheBackgroundPausesTheLevelWithoutAnAdAndComingBackLeavesItPaused) {
    startLevel(4);
    driver.run(6);
    game::AdsLoader* ads = game::AdsLoader::instance.get();
    ASSERT_NE(ads, nullptr) << "the level has its ad orchestrator";
    int rotation = ads->thirdIterationCounter;
    world.application().enterBackground();
    driver.tick();
    world.application().enterForeground();
    driver.tick();
    EXPECT_TRUE(hud().isPause);
    EXPECT_TRUE(hud().pauseMenu->activeSelf());
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.001f) << "driving does not resume by itself";
    EXPECT_EQ(ads->thirdIterationCounter, rotation);
}

// The stored switches read the other way round: sound 1 turns its source off and music 0 leaves
// its source on. Sound stored as off acts on the source and not on the listener, which the level
// still has to raise from 0 to 1.
TEST_F(Hud, ALevelAppliesTheStoredSoundMusicAndGraphics) {
    prefs().setInt(game::key::kSound, 1);
    prefs().setInt(game::key::kMusic, 0);
    prefs().setInt(game::key::kGraphics, 1);
    world.audio().setListenerVolume(0);  // as a restart from the pause menu leaves it
    startLevel(2);
    auto& settings = *game::CheckQualitySettingsOnGamePlay::instance;
    EXPECT_FALSE(settings.soundSource->activeSelf());
    EXPECT_TRUE(settings.musicSource->activeSelf());
    EXPECT_EQ(settings.directionalLight->shadows, rt::ShadowMode::None);
    EXPECT_EQ(world.audio().listenerVolume(), 1);
    EXPECT_FLOAT_EQ(rt::Camera::main(world)->farClipPlane, 300);
    EXPECT_FALSE(rt::Camera::main(world)->getComponent<rt::PostProcessing>()->enabled());
}

// The third argument keeps startLevel from storing kOn, so the level opens with the tutorial. When
// the steps are done kOn is 1, and the controls and siren held back until then are released.
TEST_F(Hud, ANewPlayersFirstLevelWalksThroughTheTutorialAndThenTheSirenAndTheBannerCome) {
    world.device().setPlatform(rt::Platform::Android);
    startLevel(1, 0, false);
    EXPECT_TRUE(hud().tutorial->activeSelf());
    EXPECT_FALSE(hud().mainControl->activeSelf());
    EXPECT_FALSE(hud().isSiren);
    driver.run(6);
    EXPECT_FALSE(hud().source->object().activeInHierarchy()) << "no siren while the tutorial runs";
    for (const char* step :
         {"hideMapCountIndicator", "hidePauseCountIndicator", "hideTimeIndicator", "hideRaceIndicator",
          "hideBrakeIndicator", "hideLeftIndicator", "hideRightIndicator"}) {
        ASSERT_TRUE(driver.runUntil([&] { return driver.findTappable("Tutorial", step, {}); }, 1)) << step;
        driver.tapMethod("Tutorial", step);
    }
    EXPECT_FALSE(hud().tutorial->activeSelf());
    EXPECT_TRUE(hud().mainControl->activeSelf());
    EXPECT_EQ(prefs().getInt(game::key::kOn), 1);
    EXPECT_TRUE(hud().isSiren);
    EXPECT_TRUE(hud().source->object().activeInHierarchy());
    auto banners = [&] {
        return world.ads().sandbox().shownCount(rt::AdNetworkId::Main, rt::AdKind::Banner);
    };
    // Counted after the tutorial, so an earlier banner does not matter. The 4.9 s stop just short
    // of the 5 s delay, and the 3 s after them cover the last 0.1 s and the loading.
    int before = banners();
    driver.run(4.9);
    EXPECT_EQ(banners(), before) << "the banner is asked for 5 s after the tutorial";
    EXPECT_TRUE(driver.runUntil([&] { return banners() > before; }, 3)) << "the banner loads and shows";
}

// Level 0 has no spawn point of its own and takes the first one. GameStart stays false, so after
// 10 s the clock still reads the 160 s that timeLimit(0) gives.
TEST_F(Hud, AFreeDrivePlacesTheAmbulanceAtTheFirstSpawnWithNoMissionAndNoClock) {
    startLevel(0);
    EXPECT_TRUE(manager().freeDrive());
    for (auto& group : manager().parkingPoints) EXPECT_FALSE(group->activeSelf());
    rt::Vec3 spawn = manager().spawnPoints[0]->position();
    EXPECT_NEAR(hud().vehicle->position().x, spawn.x, 0.01f);
    driver.run(10);
    EXPECT_FALSE(hud().GameStart);
    EXPECT_FLOAT_EQ(hud().mytime, 160);
    EXPECT_TRUE(outcome().empty());
    EXPECT_FALSE(world.log().contains(rt::LogLevel::Error, ""));
}

// A stored number outside the scene's levels switches on no parking group. The level then ends
// within 3 s instead of leaving the player in it without a goal.
TEST_F(Hud, ALevelTheSceneDoesNotHaveIsAnErrorAndEndsAtOnceAsATimeUp) {
    startLevel(25);
    EXPECT_TRUE(
        world.log().contains(rt::LogLevel::Error, "the stored level 25 is not a level of this scene"));
    for (auto& group : manager().parkingPoints) EXPECT_FALSE(group->activeSelf());
    driver.runUntil([&] { return !inLevel(); }, 3);
    EXPECT_EQ(prefs().getString(game::key::kGameOver), "TimeUp");
    EXPECT_EQ(world.scenes().current(), "Game Over");
}

// With 6 ambulances the valid indices are 0 to 5, so 9 falls back to vehicle 0 and the level stays
// playable.
TEST_F(Hud, AVehicleTheLevelDoesNotHaveIsAnErrorAndTheFirstAmbulanceDrives) {
    startLevel(2, 9);
    EXPECT_TRUE(
        world.log().contains(rt::LogLevel::Error, "the stored vehicle 9 is not one of the 6 ambulances"));
    EXPECT_EQ(hud().vehicle.get(), hud().vehicles[0].get());
    EXPECT_TRUE(hud().vehicles[0]->activeInHierarchy());
    EXPECT_NE(manager().raycastObject.get(), nullptr) << "the mission has its vehicle";
}

}  // namespace
}  // namespace level_test
