/*
 * Plays a fixture world through rt::Driver as a player would, with taps, keys and stretches of
 * time, and checks what the game's probe component received. Time moves in whole frames of a
 * sixtieth of a second, and a tap or key press plays frames itself, so tests compare frame counts
 * before and after. An action the player could not perform returns false and reports an expected
 * and found pair, to the failure handler if one is set and otherwise to the log. The world must be
 * started before the driver acts on it, and a game that has quit or a closed window ends the
 * playing.
 */
#include "platform/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/presenter.h"
#include "scenario_fixture.h"

namespace {

using fixture::FixtureWorld;

struct Failure {
    std::string expected, found;
};

// The world f is declared above the driver because the driver is built on it. The handler stores
// its reports in failures, which is declared last; that works because it is first called when a
// test acts, after construction has finished.
class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        driver.setFailureHandler([this](const std::string& e, const std::string& found) {
            failures.push_back({e, found});
        });
        f.start();
    }
    FixtureWorld f;
    rt::Driver driver{f.world};
    std::vector<Failure> failures;
};

TEST_F(DriverTest, EachTickIsOneSixtiethOfASecondOfRealTime) {
    double before = f.world.clock().realTime();
    driver.run(1.0);
    EXPECT_EQ(driver.frames(), 60u);
    EXPECT_NEAR(f.world.clock().realTime() - before, 1.0, 1e-6);
    // The time scale slows the game, not the driver: half a second is still 30 frames, which
    // brings the total to 90, and real time moves on by the full half second.
    f.world.clock().setTimeScale(0.001f);
    driver.run(0.5);
    EXPECT_EQ(driver.frames(), 90u);
    EXPECT_NEAR(f.world.clock().realTime() - before, 1.5, 1e-6);
}

// Negative time gives no frames, and part of a frame can round up to a whole one: 0.01 s is 0.6 of
// a frame and plays 1.
TEST(DriverFrames, SecondsRoundToWholeFrames) {
    struct Case {
        double seconds;
        int64_t frames;
    };
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{1.0 / 60, 1}, Case{0.01, 1}, Case{0.5, 30}, Case{2.5, 150},
                   Case{3, 180}}) {
        EXPECT_EQ(rt::Driver::framesFor(c.seconds), c.frames) << c.seconds;
    }
}

// The click takes effect and exactly one frame follows, so the game has reacted by the time tap
// returns.
TEST_F(DriverTest, TapClicksAPressableButtonAndRunsOneFrame) {
    uint64_t frame = f.world.clock().frameCount();
    EXPECT_TRUE(driver.tap("Canvas/Panel/Go"));
    EXPECT_EQ(f.probe().count, 1);
    EXPECT_EQ(f.world.clock().frameCount(), frame + 1);
    EXPECT_TRUE(failures.empty());
}

// Each path leads to a different reason for refusing the tap. The report says what was wanted in
// the same words each time and changes only in what was found.
TEST_F(DriverTest, TapReportsWhyThePlayerCouldNotPress) {
    struct Case {
        const char* path;
        const char* found;
    };
    for (Case c : {Case{"Canvas/Off", "a button that is inactive"},
                   Case{"Canvas/Faded/Ghost",
                        "a button that is invisible (the canvas group on \"Canvas/Faded\" has alpha 0)"},
                   Case{"Canvas/Stiff", "a button that is not interactable"},
                   Case{"Canvas/Nowhere", "nothing at that path"},
                   Case{"Canvas/Title", "an object without a button"}}) {
        // Emptied for each case so that the size check below counts just this tap's report.
        failures.clear();
        uint64_t frame = f.world.clock().frameCount();
        EXPECT_FALSE(driver.tap(c.path)) << c.path;
        ASSERT_EQ(failures.size(), 1u) << c.path;
        EXPECT_EQ(failures[0].expected,
                  std::string("a button at \"") + c.path + "\" that the player can press");
        EXPECT_EQ(failures[0].found, c.found);
        EXPECT_EQ(f.world.clock().frameCount(), frame) << "a failed tap plays no frame";
    }
    EXPECT_EQ(f.probe().count, 0);
}

// The button itself is on; the parent switches it off, and the report names that parent so the
// reader of a failed script knows where to look.
TEST_F(DriverTest, TapUnderAnInactiveParentNamesTheParent) {
    f.world.find("Canvas/Panel")->setActive(false);
    EXPECT_FALSE(driver.tap("Canvas/Panel/Go"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].found, "a button that is inactive (under \"Canvas/Panel\", which is off)");
}

// The probe adds up what the listeners pass, so the running total tells which button was pressed:
// 3, then 7 more makes 10, "Five" makes 15 and the plain Add makes 16.
TEST_F(DriverTest, TapMethodPicksTheFirstPressableButtonWithThatListener) {
    // "Ghost", "Off" and "Stiff" call AddMany 3 before "Pressable3" does, but cannot be pressed.
    EXPECT_TRUE(driver.tapMethod("Probe", "AddMany", rt::Value(3)));
    EXPECT_EQ(f.probe().count, 3);
    EXPECT_TRUE(driver.tapMethod("Probe", "AddMany", rt::Value(7)));
    EXPECT_EQ(f.probe().count, 10);
    // Without an argument the first pressable one in scene order: "Five".
    EXPECT_TRUE(driver.tapMethod("Probe", "AddMany"));
    EXPECT_EQ(f.probe().count, 15);
    // Base classes name the same listeners.
    EXPECT_TRUE(driver.tapMethod("Component", "Add"));
    EXPECT_EQ(f.probe().count, 16);
    EXPECT_TRUE(failures.empty());
}

TEST_F(DriverTest, TapMethodFailsWhenNoButtonOrNonePressable) {
    EXPECT_FALSE(driver.tapMethod("Probe", "AddMany", rt::Value(4)));
    // With "Pressable3" off, four buttons match AddMany 3 and none can be pressed: "Ghost", "Off",
    // "Stiff" and this one. The report describes the first in scene order, "Ghost".
    f.world.find("Canvas/Pressable3")->setActive(false);
    EXPECT_FALSE(driver.tapMethod("Probe", "AddMany", rt::Value(3)));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].expected, "a button that calls Probe.AddMany 4 that the player can press");
    EXPECT_EQ(failures[0].found, "no button that calls it");
    EXPECT_EQ(failures[1].found,
              "4 such buttons, none the player can press: the first is invisible (the canvas group on "
              "\"Canvas/Faded\" has alpha 0) (on \"Canvas/Faded/Ghost\")");
    EXPECT_EQ(f.probe().count, 0);
}

// The tap's own frame is enough for the requested scene to become the current one; no further tick
// is needed.
TEST_F(DriverTest, ASceneLoadFromATapTakesOverInTheFrameThatFollows) {
    EXPECT_TRUE(driver.tap("Canvas/Panel/Leave"));
    EXPECT_EQ(f.world.scenes().current(), "Other");
}

// back plays the frame in which the key is down. The release shows up in the next tick as keyUp,
// and the second played afterwards adds no further press.
TEST_F(DriverTest, BackIsDownForOneFrameAndReleasedBeforeTheNext) {
    driver.back();
    EXPECT_EQ(f.probe().backPresses, 1);
    driver.tick();
    EXPECT_FALSE(f.world.input().backHeld());
    EXPECT_TRUE(f.world.input().keyUp(rt::Key::Back));
    driver.run(1);
    EXPECT_EQ(f.probe().backPresses, 1);
}

// Half a second is 30 frames with the key down. The count then stands still for the next 30, which
// shows that the key was released when hold returned.
TEST_F(DriverTest, HoldKeepsTheKeyDownForThatLong) {
    driver.hold(rt::Key::Up, 0.5);
    EXPECT_EQ(f.probe().upFrames, 30);
    driver.run(0.5);
    EXPECT_EQ(f.probe().upFrames, 30);
    driver.hold(rt::Key::Up, 0);
    EXPECT_EQ(f.probe().upFrames, 31) << "a hold lasts at least one frame";
}

TEST_F(DriverTest, RunUntilStopsAsSoonAsThePredicateHolds) {
    // The probe's routine waits one second of game time.
    EXPECT_TRUE(driver.runUntil([&] { return f.probe().ready; }, 5));
    // The range allows a frame either way around 60, as the wait is measured in game time added up
    // frame by frame.
    EXPECT_GE(driver.frames(), 59u);
    EXPECT_LE(driver.frames(), 61u);
    uint64_t frames = driver.frames();
    EXPECT_TRUE(driver.runUntil([&] { return f.probe().ready; }, 5));
    EXPECT_EQ(driver.frames(), frames) << "a predicate that holds already plays nothing";
    // The limit is in seconds: 0.5 gives up after 30 frames and returns false.
    EXPECT_FALSE(driver.runUntil([] { return false; }, 0.5));
    EXPECT_EQ(driver.frames(), frames + 30);
}

// After quitting, run returns without counting a frame, and a tap on a button that is otherwise
// pressable fails with the quit as its reason.
TEST_F(DriverTest, NothingPlaysOnceTheGameHasQuit) {
    f.world.device().quit();
    EXPECT_FALSE(driver.tick());
    EXPECT_TRUE(driver.ended());
    driver.run(1);
    EXPECT_EQ(driver.frames(), 0u);
    EXPECT_FALSE(driver.tap("Canvas/Panel/Go"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].found, "the game has quit");
    EXPECT_EQ(f.probe().count, 0);
}

TEST(DriverWithoutHandler, FailuresGoToTheLog) {
    FixtureWorld f;
    f.start();
    rt::Driver driver(f.world);
    EXPECT_FALSE(driver.tap("Canvas/Off"));
    EXPECT_TRUE(f.world.log().contains(rt::LogLevel::Error, "Driver: expected a button at \"Canvas/Off\""));
}

// A window that stays open for the first openFor calls of pumpEvents and reports itself closed
// from the next one on.
class CountingPresenter : public rt::Presenter {
public:
    bool pumpEvents(rt::World&) override { return ++pumps <= openFor; }
    void present(rt::World&) override { ++presents; }
    bool screenshot(rt::World&, const std::string&, std::string&) override { return true; }
    int openFor = 1000;
    int pumps = 0, presents = 0;
};

TEST(DriverWithWindow, EachFramePumpsEventsAndPresentsUntilTheWindowCloses) {
    FixtureWorld f;
    f.start();
    CountingPresenter window;
    window.openFor = 10;
    rt::Driver driver(f.world, &window);
    // Asks for 60 frames but gets 10. The eleventh pump returns false before that frame is played
    // or shown, hence 11 pumps against 10 frames and 10 presents.
    driver.run(1);
    EXPECT_EQ(driver.frames(), 10u);
    EXPECT_EQ(window.pumps, 11);
    EXPECT_EQ(window.presents, 10);
    EXPECT_TRUE(driver.windowClosed());
    EXPECT_FALSE(driver.tick());
}

TEST(DriverKeys, ScriptNamesOfKeys) {
    rt::Key key{};
    for (auto [name, expected] : std::vector<std::pair<const char*, rt::Key>>{{"back", rt::Key::Back},
                                                                              {"up", rt::Key::Up},
                                                                              {"down", rt::Key::Down},
                                                                              {"left", rt::Key::Left},
                                                                              {"right", rt::Key::Right},
                                                                              {"brake", rt::Key::Brake},
                                                                              {"camera", rt::Key::Camera}}) {
        ASSERT_TRUE(rt::parseKey(name, key)) << name;
        EXPECT_EQ(key, expected) << name;
    }
    // Names are matched exactly, so a capital letter is enough to be refused.
    EXPECT_FALSE(rt::parseKey("Up", key));
    EXPECT_FALSE(rt::parseKey("space", key));
}

}  // namespace
