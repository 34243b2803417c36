/*
 * Plays short scenario scripts against a small fixture world and checks both what the run reports
 * and the state the world is left in. A test builds a world, hands the script text to play() and
 * compares the Played it gets back: checks passed, failures, errors, output and exit code. The
 * number in an expected message is the script's own line, counted from 1, so a line added to a
 * script shifts the messages after it. A second play() on the same world goes on from the state
 * the first one left. FakeWindow takes the place of a real presenter where a script needs a
 * window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/presenter.h"
#include "platform/random.h"
#include "platform/scenario/positions.h"
#include "scenario_fixture.h"

namespace {

using fixture::FixtureWorld;
using fixture::play;
using fixture::Played;
using Lines = std::vector<std::string>;

// The summary counts `start` as a check of its own but not `set`: six expectations and one start
// make the 7 passed. A number that was never stored reads as 0 here and does not fail its line.
TEST(ScenarioRun, SetBeforeStartIsTheStoredStateTheGameFinds) {
    FixtureWorld f;
    Played p = play(f.world,
                    "set int Level 3\n"
                    "set float Volume 0.25\n"
                    "set string Name \"Ann Lee\"\n"
                    "start\n"
                    "expect int Level 3\n"
                    "expect float Volume 0.25\n"
                    "expect string Name \"Ann Lee\"\n"
                    "expect int Missing 0\n"
                    "expect string Missing \"\"\n"
                    "expect not int Level 4\n");
    EXPECT_EQ(p.failures, Lines{});
    EXPECT_EQ(p.output, "7 passed, 0 failed\n");
    EXPECT_EQ(f.world.prefs().getInt("Level"), 3);
    EXPECT_EQ(f.world.prefs().getString("Name"), "Ann Lee");
}

TEST(ScenarioRun, AFailedExpectationIsOneLineAndTheRunGoesOn) {
    FixtureWorld f;
    Played p = play(f.world,
                    "set int Level 3\n"
                    "expect int Level 4\n"
                    "expect int Other 1\n"
                    "expect int Level 3\n");
    // Exit code 1 means that the script ran and something in it failed; a script refused while it
    // is read gives 2.
    EXPECT_EQ(p.exitCode, 1);
    // A missing key reads as 0, so the second message adds "(nothing stored)" to tell it from a 0
    // that was stored.
    EXPECT_EQ(p.failures, (Lines{"test.scenario:2: expected int Level 4, found 3",
                                 "test.scenario:3: expected int Other 1, found 0 (nothing stored)"}));
    EXPECT_EQ(p.output,
              "test.scenario:2: expected int Level 4, found 3\n"
              "test.scenario:3: expected int Other 1, found 0 (nothing stored)\n"
              "1 passed, 2 failed\n");
}

TEST(ScenarioRun, DeviceAndRemoteSettings) {
    FixtureWorld f;
    // The timescale line is there because a script without an expect, run-until or screenshot line
    // is refused before it runs; the settings themselves are checked from C++ below.
    Played p = play(
        f.world, "online no\nplatform Android\nremote AdsStatus false\nremote Count 3\nexpect timescale 1\n");
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_FALSE(f.world.device().online());
    EXPECT_EQ(f.world.device().platform(), rt::Platform::Android);
    // The fallback is the opposite of the value set, so a setting that never arrived would come
    // back as true and fail here.
    EXPECT_FALSE(f.world.remote().getBool("AdsStatus", true));
    EXPECT_EQ(f.world.remote().getInt("Count", 0), 3);
    play(f.world, "online yes\nexpect timescale 1\n");
    EXPECT_TRUE(f.world.device().online());
}

TEST(ScenarioRun, StartBeginsAtTheFirstOrTheNamedScene) {
    FixtureWorld f;
    Played p = play(f.world,
                    "expect not scene \"Fixture\"\nstart\nexpect scene \"Fixture\"\nstart Other\n"
                    "expect scene \"Other\"\nexpect not scene \"Fixture\"\n");
    EXPECT_EQ(p.failures, Lines{});
    // Four expectations and two starts.
    EXPECT_EQ(p.passed, 6);

    FixtureWorld g;
    p = play(g.world, "start\nexpect scene \"Other\"\n");
    EXPECT_EQ(p.failures, Lines{"test.scenario:2: expected scene \"Other\", found \"Fixture\""});
}

// Each `not` turns the condition round, up to the eight a line may hold.
TEST(ScenarioRun, NotsInARowTurnTheConditionRoundOneByOne) {
    FixtureWorld f;
    std::string text = "start\n";
    std::string nots;
    // `nots` grows after its line is written, so line i carries i of them. The current scene is
    // "Fixture": an even number of `not` must name it and an odd number must name "Other" for the
    // line to pass. With i = 1 that is `expect not scene "Other"`. Nine such lines and the start
    // make the 10 passed.
    for (int i = 0; i <= 8; ++i, nots += "not ")
        text += "expect " + nots + "scene \"" + (i % 2 ? "Other" : "Fixture") + "\"\n";
    Played p = play(f.world, text);
    EXPECT_EQ(p.errors, Lines{});
    EXPECT_EQ(p.failures, Lines{});
    EXPECT_EQ(p.passed, 10);
}

// Having nothing to start is a failure found as the script plays, whereas a `start` with an
// unknown scene name is refused while the script is read.
TEST(ScenarioRun, StartWithAnEmptySceneListFails) {
    rt::World world;
    Played p = play(world, "start\nexpect timescale 1\n");
    EXPECT_EQ(p.failures, Lines{"test.scenario:1: expected a scene to start, found an empty scene list"});
}

TEST(ScenarioRun, RunPlaysRealTimeAndScaledTimeFollowsTheTimeScale) {
    FixtureWorld f;
    Played p = play(f.world,
                    "start\nrun 0.5\nexpect Probe.ready false\nrun 0.5\nexpect Probe.ready true\n"
                    "expect log \"Probe is ready\"\n");
    EXPECT_EQ(p.failures, Lines{});
    // `start` plays one frame and each `run 0.5` plays 30 frames of 1/60 s: 1 + 30 + 30 = 61.
    EXPECT_EQ(f.world.clock().frameCount(), 61u);

    FixtureWorld g;
    g.start();
    // At half speed a real second moves game time by 0.5 s. The Probe needs one second of game
    // time, so it is not ready after the first `run 1` and is ready after the second.
    g.world.clock().setTimeScale(0.5f);
    p = play(g.world,
             "run 1\nexpect Probe.ready false\nexpect timescale 0.5\nrun 1\nexpect Probe.ready true\n");
    EXPECT_EQ(p.failures, Lines{});
}

// A wait that comes true ends early, and one that does not fails after its seconds without
// stopping the script. The sum checked at the end holds the waits plus the 1/60 s frame that
// `start` plays; its tolerance of 0.02 s is little more than one frame, so a wait that overran by
// several frames would show.
TEST(ScenarioRun, RunUntilPlaysUntilTheConditionHoldsOrFails) {
    FixtureWorld f;
    Played p = play(f.world,
                    "start\n"
                    "run-until Probe.ready true 3\n"
                    "expect not Probe.ready false\n"
                    "run-until Probe.count 5 0.5\n"
                    "run-until not scene \"Fixture\" 0.25\n"
                    "run-until Gauge.level 8 0.1\n");
    EXPECT_EQ(p.failures,
              (Lines{"test.scenario:4: expected Probe.count 5 within 0.5 s, found 0",
                     "test.scenario:5: expected not scene \"Fixture\" within 0.25 s, found \"Fixture\"",
                     "test.scenario:6: expected Gauge.level 8 within 0.1 s, found 7"}));
    // One second of game time for the routine, then the three that failed ran out their time.
    EXPECT_NEAR(f.world.clock().realTime(), 1.0 + 0.5 + 0.25 + 0.1 + 1.0 / 60, 0.02);
}

TEST(ScenarioRun, RunUntilWaitsForAComponentThatIsNotThereYet) {
    FixtureWorld f;
    // `call` needs its component at once and fails without it, while run-until takes a missing
    // component as a condition that does not hold yet and reports it when the time is up.
    Played p = play(f.world, "start Other\ncall Probe.GoOther\nrun-until Probe.ready true 0.5\n");
    EXPECT_EQ(
        p.failures,
        (Lines{"test.scenario:2: expected call Probe.GoOther to run, found no Probe in the scene",
               "test.scenario:3: expected Probe.ready true within 0.5 s, found no Probe in the scene"}));
    // A fresh Probe has count 0, so the condition holds as soon as the component exists. One frame
    // is enough for that, and the rest of the allowed second is not played.
    f.world.scenes().load("Fixture");
    uint64_t frame = f.world.clock().frameCount();
    p = play(f.world, "run-until Probe.count 0 1\n");
    EXPECT_EQ(p.failures, Lines{});
    EXPECT_EQ(f.world.clock().frameCount(), frame + 1);
}

TEST(ScenarioRun, TapByMethodOrPathOnTheTermsOfAPlayer) {
    FixtureWorld f;
    Played p = play(f.world,
                    "start\n"
                    "tap Probe.Add\n"
                    "tap Probe.AddMany 3\n"
                    "tap \"Canvas/Panel/Five\"\n"
                    "expect Probe.count 9\n"
                    "tap \"Canvas/Stiff\"\n"
                    "tap Probe.AddMany 4\n"
                    "expect Probe.count 9\n"
                    "tap Probe.GoOther\n"
                    "expect scene \"Other\"\n");
    EXPECT_EQ(
        p.failures,
        (Lines{"test.scenario:6: expected a button at \"Canvas/Stiff\" that the player can press, found a "
               "button that is not interactable",
               "test.scenario:7: expected a button that calls Probe.AddMany 4 that the player can press, "
               "found no button that calls it"}));
    // The search starts at the character before the final newline, so it finds the newline that
    // ends the line above, and what follows is the summary alone. Taps count as checks too: ten
    // lines, two of them failed.
    EXPECT_EQ(p.output.substr(p.output.rfind('\n', p.output.size() - 2) + 1), "8 passed, 2 failed\n");
}

TEST(ScenarioRun, AFingerPressesDragsAndLiftsOverObjects) {
    FixtureWorld f;
    // The click comes with the release, not the press, and only if the finger is still over the
    // object: the first pair adds 3, while the second is dragged 300 pixels away before it is
    // lifted and adds nothing.
    Played p = play(f.world,
                    "start\n"
                    "press \"Canvas/Pressable3\"\n"
                    "expect Probe.count 0\n"
                    "release\n"
                    "expect Probe.count 3\n"
                    "press \"Canvas/Pressable3\"\n"
                    "drag 300 0 0.5\n"
                    "release\n"
                    "expect Probe.count 3\n"
                    "press \"Canvas/Title\"\n"
                    "release \"Nowhere\"\n");
    EXPECT_EQ(p.failures,
              (Lines{"test.scenario:10: expected a finger pressed on \"Canvas/Title\", found no main "
                     "camera to see it through",
                     "test.scenario:11: expected a finger lifted over \"Nowhere\", found nothing at "
                     "that path"}));
    // The pointer stays where the drag ended, as the two failed lines after it do not move it.
    EXPECT_FLOAT_EQ(f.world.input().pointerPosition().x, 640 + 300);
}

TEST(ScenarioRun, NumberedFingersTouchAndPressAtScreenPoints) {
    FixtureWorld f;
    // Without a `finger` part the line speaks of finger 0. Each click on Pressable3 adds 3,
    // whichever finger makes it, so the count goes 3, 6, 9 and stays there. Finger 3 was never
    // pressed, which makes its release a failure and not a line without effect.
    Played p = play(f.world,
                    "start\n"
                    "touch 640 360\n"  // Pressable3's middle: a tap by finger 0
                    "expect Probe.count 3\n"
                    "press 640 360 finger 2\n"
                    "expect Probe.count 3\n"
                    "release finger 2\n"
                    "expect Probe.count 6\n"
                    "touch \"Canvas/Pressable3\" finger 9\n"
                    "expect Probe.count 9\n"
                    "release finger 3\n"
                    "press 100 100 finger 1\n"
                    "release 640 360 finger 1\n"  // pressed elsewhere, lifted over it: no click
                    "expect Probe.count 9\n");
    EXPECT_EQ(p.failures,
              (Lines{"test.scenario:10: expected finger 3 lifted where it is, found finger 3 not down"}));
    // Each of the 13 lines counts as a check, touches and releases included, and one of them
    // failed.
    EXPECT_EQ(p.passed, 12);
}

// A recorded play's lines: input arrives between two frames and plays none; `frame` plays on to a frame.
TEST(ScenarioRun, KeysAndFingersArriveBetweenFramesAndFramePlaysOnToOne) {
    FixtureWorld f;
    // `frame 10` names the frame to reach, not how many to play: after `start` has played frame 1
    // it plays nine. Input lines change the input at once, but the Probe sees it when the next
    // frame plays, so the count is still 0 after finger-up and 3 after `frame 15`. The finger's
    // trip to 10 10 and back falls between two frames and does not spoil the click.
    Played p = play(f.world,
                    "key-down up\n"
                    "start\n"     // frame 1 sees the key down
                    "frame 10\n"  // nine more
                    "key-up up\n"
                    "expect Probe.upFrames 10\n"
                    "frame 12\n"
                    "expect Probe.upFrames 10\n"
                    "key-down back\n"
                    "key-up back\n"  // down and up before one frame: still one press
                    "frame 13\n"
                    "expect Probe.backPresses 1\n"
                    "finger-down 640 360 finger 4\n"  // Pressable3's middle
                    "finger-move 10 10 finger 4\n"
                    "finger-move 640.25 360.5 finger 4\n"
                    "frame 14\n"
                    "finger-up 640.25 360.5 finger 4\n"
                    "expect Probe.count 0\n"
                    "frame 15\n"
                    "expect Probe.count 3\n"
                    "steer -0.25\n"
                    "expect Probe.count 3\n"
                    "frame 12\n");  // in the past
    EXPECT_EQ(p.failures,
              (Lines{"test.scenario:22: expected frame 12 still to come, found 15 frames played already"}));
    // The axis can be read at once: no frame has played since `steer`, as the last line failed
    // without playing one.
    EXPECT_FLOAT_EQ(f.world.input().steerAxis(), -0.25f);
}

TEST(ScenarioRun, SeedStartsTheRandomSourceAgain) {
    FixtureWorld f;
    Played p = play(f.world, "seed 42\nstart\nexpect scene \"Fixture\"\n");
    EXPECT_EQ(p.failures, Lines{});
    rt::Random again(42);
    // The next number from the world's source must be the first one of a source seeded with 42.
    // That holds only while starting the Fixture scene draws nothing from it; a fixture component
    // that took a random number on its first frame would break this test.
    EXPECT_EQ(f.world.random().value(), again.value());
}

TEST(ScenarioRun, PositionsIsADigestOfWhereEveryObjectIs) {
    FixtureWorld f;
    Played p = play(f.world, "start\nexpect not positions 0\n");
    ASSERT_EQ(p.failures, Lines{});
    std::string digest = rt::scenario::digestText(rt::scenario::positionDigest(f.world));
    EXPECT_EQ(digest.size(), 16u);
    // This script has no line that plays a frame, so the scene stands exactly as it did when the
    // digest was taken.
    p = play(f.world, "expect positions " + digest + "\n");
    EXPECT_EQ(p.failures, Lines{});
    // One object moved by a thousandth is enough to change the digest.
    f.world.find("Manager")->transform().localPosition.x += 0.001f;
    p = play(f.world, "expect positions " + digest + "\n");
    EXPECT_EQ(p.failures.size(), 1u);
    EXPECT_NE(p.failures[0].find("expected positions " + digest + ", found "), std::string::npos)
        << p.failures[0];
}

TEST(ScenarioRun, ActiveLooksAtAnObjectByItsPath) {
    FixtureWorld f;
    // A path that leads to nothing fails with `not` as well: a mistyped path must not pass as "not
    // active".
    Played p = play(f.world,
                    "start\n"
                    "expect active \"Canvas/Panel/Go\"\n"
                    "expect not active \"Canvas/Off\"\n"
                    "expect not active \"Hidden/Inner\"\n"
                    "expect active \"Canvas/Off\"\n"
                    "expect not active \"Nowhere\"\n");
    EXPECT_EQ(p.failures,
              (Lines{"test.scenario:5: expected active \"Canvas/Off\", found \"Canvas/Off\" inactive",
                     "test.scenario:6: expected not active \"Nowhere\", found nothing at \"Nowhere\""}));
}

TEST(ScenarioRun, ScreenSetsTheScreenSize) {
    FixtureWorld f;
    // The four margins are left, top, right and bottom, the same order in which SafeArea is filled
    // below.
    Played p = play(f.world, "screen 640 960\nsafe-area 96 0 96 40\nstart\nexpect scene \"Fixture\"\n");
    EXPECT_EQ(p.failures, Lines{});
    EXPECT_EQ(f.world.device().screenWidth(), 640);
    EXPECT_EQ(f.world.device().screenHeight(), 960);
    EXPECT_EQ(f.world.device().safeArea(), (rt::SafeArea{96, 0, 96, 40}));
}

TEST(ScenarioRun, BackAndHoldPressKeys) {
    FixtureWorld f;
    // At 60 frames a second `hold up 0.5` is seen down on 30 frames. Holding back for a whole
    // second is still one press, so the total goes from 1 to 2.
    Played p = play(f.world,
                    "start\nback\nexpect Probe.backPresses 1\nhold up 0.5\nexpect Probe.upFrames 30\n"
                    "hold back 1\nexpect Probe.backPresses 2\n");
    EXPECT_EQ(p.failures, Lines{});
}

TEST(ScenarioRun, CallRunsADescribedMethodDirectly) {
    FixtureWorld f;
    // `call` needs no button: AddMany with 4 works here although no button in the scene calls it
    // that way. It may also go through a reference such as `instance`, which `tap` refuses. The
    // count is 4 + 1 = 5.
    Played p = play(f.world,
                    "start\n"
                    "call Probe.AddMany 4\n"
                    "call Probe.instance.Add\n"
                    "expect Probe.count 5\n"
                    "call Probe.Break\n");
    ASSERT_EQ(p.failures.size(), 1u);
    EXPECT_EQ(
        p.failures[0],
        "test.scenario:5: expected call Probe.Break to run, found an error: Probe.Break: the probe broke (on "
        "\"Manager\")");
    EXPECT_EQ(f.world.clock().frameCount(), 1u) << "call plays no frame";
}

TEST(ScenarioRun, ExpectHasTimescaleTappableAndNot) {
    FixtureWorld f;
    Played p = play(f.world,
                    "start\n"
                    "expect has \"Canvas/Panel/Go\" Button\n"
                    "expect has \"Canvas/Panel/Go\" Graphic\n"
                    "expect not has \"Canvas/Panel\" Button\n"
                    "expect has \"Canvas/Nowhere\" Button\n"
                    "expect not has \"Canvas/Nowhere\" Button\n"
                    "expect timescale 1\n"
                    "expect not timescale 0.001\n"
                    "expect tappable Probe.AddMany 3\n"
                    "expect not tappable Probe.AddMany 4\n"
                    "expect tappable Probe.AddMany 4\n");
    EXPECT_EQ(
        p.failures,
        (Lines{"test.scenario:5: expected has \"Canvas/Nowhere\" Button, found nothing at \"Canvas/Nowhere\"",
               "test.scenario:6: expected not has \"Canvas/Nowhere\" Button, found nothing at "
               "\"Canvas/Nowhere\"",
               "test.scenario:11: expected tappable Probe.AddMany 4, found no button that calls it"}));
    // When a negated condition fails, the message names what was found, here the button that does
    // make the call.
    p = play(f.world, "expect not tappable Probe.AddMany 3\n");
    EXPECT_EQ(p.failures, Lines{"test.scenario:1: expected not tappable Probe.AddMany 3, found a button on "
                                "\"Canvas/Pressable3\""});
}

TEST(ScenarioRun, LogNoticeAndOpenedLookSinceTheStart) {
    FixtureWorld f;
    // Both calls come before the script is played and are still found by it. The notice also
    // writes a log line and the opened address does not, which is why the message below speaks of
    // 1 log line.
    f.world.device().showNotice("No Internet Connection");
    f.world.device().openUrl("https://example.com/privacy");
    Played p = play(f.world,
                    "expect notice \"Internet\"\n"
                    "expect opened \"example.com/privacy\"\n"
                    "expect log \"Notice: No Internet\"\n"
                    "expect not log \"never said\"\n"
                    "expect log \"never said\"\n"
                    "expect opened \"other.org\"\n"
                    "expect not notice \"No Internet\"\n");
    EXPECT_EQ(
        p.failures,
        (Lines{
            "test.scenario:5: expected log \"never said\", found 1 log line, none containing it (the last: "
            "\"Notice: No Internet Connection\")",
            "test.scenario:6: expected opened \"other.org\", found 1 opened address, none containing it (the "
            "last: \"https://example.com/privacy\")",
            "test.scenario:7: expected not notice \"No Internet\", found \"No Internet Connection\""}));
    // With nothing recorded at all the message says so, and does not quote a last entry.
    rt::World empty;
    p = play(empty, "expect notice \"x\"\n");
    EXPECT_EQ(p.failures, Lines{"test.scenario:1: expected notice \"x\", found no notice at all"});
}

TEST(ScenarioRun, FieldsThroughReferencesAndTheirFailures) {
    FixtureWorld f;
    // A path walks from a component through references, list indexes and vectors. Asking for a
    // member of a reference that is none fails with and without `not`, since there is nothing to
    // compare. The speed is 2.5: 2.5001 is near enough to match and 2.51 is not.
    Played p = play(f.world,
                    "start\n"
                    "expect Probe.target.CanvasGroup.alpha 1\n"
                    "expect Probe.items.2.active false\n"
                    "expect Probe.items.2.activeSelf true\n"
                    "expect Probe.offset 1,2,3\n"
                    "expect Probe.empty none\n"
                    "expect Probe.target none\n"
                    "expect Probe.empty.name \"x\"\n"
                    "expect not Probe.empty.name \"x\"\n"
                    "expect Probe.speed 2.5001\n"
                    "expect Probe.speed 2.51\n");
    EXPECT_EQ(p.failures,
              (Lines{"test.scenario:7: expected Probe.target none, found the object \"Canvas/Panel\"",
                     "test.scenario:8: expected Probe.empty.name \"x\", found Probe.empty is none",
                     "test.scenario:9: expected not Probe.empty.name \"x\", found Probe.empty is none",
                     "test.scenario:11: expected Probe.speed 2.51, found 2.5"}));
}

TEST(ScenarioRun, QuitEndsPlayButExpectationsStillLookAtTheLastFrame) {
    FixtureWorld f;
    f.start();
    f.world.device().quit();
    // After the quit `run 1` plays nothing and does not fail, and the expectation after it reads
    // the state of the last frame. The run-until fails because no further frame can make its
    // condition true.
    Played p = play(f.world, "expect quit\nrun 1\nexpect Probe.ready false\nrun-until Probe.ready true 2\n");
    EXPECT_EQ(p.failures,
              Lines{"test.scenario:4: expected Probe.ready true within 2 s, found false when the game quit"});
    EXPECT_EQ(f.world.clock().frameCount(), 1u);
    FixtureWorld g;
    EXPECT_EQ(play(g.world, "expect quit\n").failures,
              Lines{"test.scenario:1: expected quit, found the game running"});
}

// A presenter without a real window: it stays open for a set number of calls to pumpEvents() and
// notes the screenshots asked of it.
class FakeWindow : public rt::Presenter {
public:
    // False means that the window was closed. With openFor at 30 the first 30 calls return true
    // and the 31st returns false.
    bool pumpEvents(rt::World&) override { return frames++ < openFor; }
    void present(rt::World&) override {}
    // The path is noted before it is judged, so `shots` lists refused pictures too. On false,
    // `error` becomes the "found" part of the failure message.
    bool screenshot(rt::World&, const std::string& path, std::string& error) override {
        shots.push_back(path);
        if (path.ends_with(".png")) return true;
        error = "only PNG files are written";
        return false;
    }
    // Far more frames than these scripts play, so the window stays open unless a test lowers it.
    int openFor = 1000000;
    int frames = 0;
    Lines shots;
};

TEST(ScenarioRun, ScreenshotNeedsAWindow) {
    FixtureWorld f;
    Played p = play(f.world, "start\nscreenshot \"shots/menu.png\"\n");
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_EQ(p.failures,
              Lines{"test.scenario:2: expected a screenshot written to \"shots/menu.png\", found a "
                    "headless run, which has no window to take it from"});

    FixtureWorld g;
    FakeWindow window;
    p = play(g.world, "start\nscreenshot \"shots/menu.png\"\nscreenshot \"shots/menu.bmp\"\n", &window);
    EXPECT_EQ(window.shots, (Lines{"shots/menu.png", "shots/menu.bmp"}));
    EXPECT_EQ(p.failures,
              Lines{"test.scenario:3: expected a screenshot written to \"shots/menu.bmp\", found only "
                    "PNG files are written"});
}

TEST(ScenarioRun, ClosingTheWindowEndsTheScriptAsFailed) {
    FixtureWorld f;
    FakeWindow window;
    // Fewer than the 60 frames that `run 1` asks for, so the window closes in the middle of that
    // line.
    window.openFor = 30;
    Played p = play(f.world, "start\nrun 1\nset int After 1\nexpect int After 1\n", &window);
    EXPECT_EQ(p.failures,
              Lines{"test.scenario:3: expected the script to play to its end, found the window closed"});
    EXPECT_FALSE(f.world.prefs().hasKey("After"));
    EXPECT_EQ(p.exitCode, 1);
}

}  // namespace
