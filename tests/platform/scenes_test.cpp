// Scene changes: at once, in the background with held activation, by position, and survivors.
#include <gtest/gtest.h>

#include "platform/world.h"

namespace {

// Counts its awakenings, so a test can tell an object that was never woken from one woken once or
// twice.
class Marker : public rt::Component {
    RT_CLASS(Marker)
public:
    static void describe(rt::Describer<Marker>& d) { d.base<rt::Component>(); }
    void awake() override { ++awakes; }
    int awakes = 0;
};

class ScenesTest : public ::testing::Test {
protected:
    // Leaves every test with First already running and Second at position 1 in the list.
    ScenesTest() {
        world.scenes().add("First", [](rt::SceneBuilder& b) { b.object("first").addComponent<Marker>(); });
        world.scenes().add("Second", [](rt::SceneBuilder& b) {
            auto& root = b.object("second");
            root.addComponent<Marker>();
            // Ten slices of work, so a background load takes several frames.
            for (int i = 0; i < 10; ++i)
                b.step([&b, &root, i] {
                    // The step runs after the builder function has moved on, so i is captured by
                    // value; by then the loop variable is gone.
                    b.object("part" + std::to_string(i), &root);
                    // volatile keeps the compiler from dropping the loop, whose result is unused,
                    // so each step really costs time.
                    volatile double x = 0;
                    for (int k = 0; k < 3000000; ++k) x = x + k;
                });
        });
        // A small budget makes the ten steps spread over several frames, unless a test chooses
        // another pacing.
        world.scenes().setSliceBudgetMs(0.5);
        world.scenes().load("First");
        world.tick(1.0f / 60);
    }
    rt::World world;
};

TEST_F(ScenesTest, AnImmediateLoadTakesOverAtTheNextFrameBoundary) {
    ASSERT_EQ(world.scenes().current(), "First");
    world.scenes().load("Second");
    EXPECT_NE(world.find("first"), nullptr) << "the old scene runs until the frame ends";
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Second");
    EXPECT_EQ(world.find("first"), nullptr);
    // All ten parts exist after a single frame: an immediate load finishes its steps without
    // regard to the slice budget.
    ASSERT_NE(world.find("second/part9"), nullptr);
    EXPECT_EQ(world.find("second")->getComponent<Marker>()->awakes, 1);
}

TEST_F(ScenesTest, AnUnknownSceneIsAnErrorAndTheCurrentSceneStays) {
    world.scenes().load("Nowhere");
    // The list has two scenes, at positions 0 and 1.
    world.scenes().load(7);
    auto op = world.scenes().loadInBackground("Nowhere");
    world.tick(1.0f / 60);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "Scene \"Nowhere\" is not in the scene list"));
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "no scene at position 7"));
    EXPECT_TRUE(op->failed());
    // Failed and done are separate states. Code that waits for isDone alone would go on waiting
    // after a load that failed.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().current(), "First");
    EXPECT_NE(world.find("first"), nullptr);
}

TEST_F(ScenesTest, ABackgroundLoadReportsProgressAndWaitsUntilAllowed) {
    auto op = world.scenes().loadInBackground("Second");
    // Set before the first frame, so the scene cannot take over as soon as its build is finished.
    op->setAllowActivation(false);
    std::vector<float> seen;
    // The limit of 200 frames turns a load that never gets there into a failed check instead of a
    // test that hangs.
    for (int i = 0; i < 200 && op->progress() < 0.9f; ++i) {
        world.tick(1.0f / 60);
        seen.push_back(op->progress());
    }
    ASSERT_GT(seen.size(), 2u) << "the work is spread over frames";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // While activation is held, 0.9 means that the build is complete; the last tenth comes only
    // when the scene takes over.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    for (int i = 0; i < 30; ++i) world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "First") << "held at 0.9 while activation is not allowed";
    EXPECT_FALSE(op->isDone());
    op->setAllowActivation(true);
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Second");
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

TEST_F(ScenesTest, PacedByWorkALoadTakesTheSameFramesOnAnyMachine) {
    // Ten slow steps, four a frame: three frames whatever each step costs, so a headless run repeats.
    for (int steps : {4, 1}) {
        world.scenes().setSliceSteps(steps);
        auto op = world.scenes().loadInBackground("Second");
        op->setAllowActivation(false);
        int frames = 0;
        while (op->progress() < 0.9f && frames < 100) world.tick(1.0f / 60), ++frames;
        // The division rounds up, because a partly filled frame still counts: with 4 steps a frame
        // (10 + 3) / 4 gives 3, and with 1 step it gives 10.
        EXPECT_EQ(frames, (10 + steps - 1) / steps) << steps << " steps a frame";
        // Ends the held load, so the next pass starts Second from the beginning with the other
        // pacing.
        world.scenes().cancel(*op);
    }
}

// The window's pacing: as many steps as fit the budget on the wall clock. Paced by work, the clock is
// never read, so nothing of the machine's speed gets into a headless run.
TEST_F(ScenesTest, PacedByTimeALoadTakesWhatTheBudgetAllowsAndPacedByWorkTheClockIsNeverRead) {
    double now = 0;
    int reads = 0;
    // Each reading of this clock moves it on by 1 ms, and the comma expression counts the reading
    // before returning the new time. Results therefore do not depend on the real speed of the
    // machine.
    world.scenes().setWallClock([&] { return ++reads, now += 1; });  // each step seems to cost 1 ms
    struct Case {
        bool byTime;
        int frames;
    };
    // By time, a frame stops once its steps pass 2.5 ms, which is after the third, so ten steps go
    // 3, 3, 3, 1 over four frames. By work they go 4, 4, 2 over three.
    for (Case c : {Case{true, 4}, Case{false, 3}}) {
        if (c.byTime)
            world.scenes().setSliceBudgetMs(2.5);  // three steps of 1 ms pass the budget
        else
            world.scenes().setSliceSteps(4);
        // Clears the readings of the timed case, which would otherwise make the check for zero
        // readings fail.
        reads = 0;
        auto op = world.scenes().loadInBackground("Second");
        op->setAllowActivation(false);
        int frames = 0;
        while (op->progress() < 0.9f && frames < 100) world.tick(1.0f / 60), ++frames;
        EXPECT_EQ(frames, c.frames) << (c.byTime ? "by time" : "by work");
        if (!c.byTime) {
            EXPECT_EQ(reads, 0);
        }
        world.scenes().cancel(*op);
    }
}

TEST_F(ScenesTest, ACancelledBackgroundLoadLeavesNoReferencesToWhatItBuilt) {
    auto& keeper = world.createObject("keeper");
    world.scenes().keepAlive(keeper);
    // Filled by the builder below, so the test can watch the built object and its component from
    // outside the load.
    rt::Ref<rt::SceneObject> built;
    rt::Ref<Marker> builtMarker;
    world.scenes().add("Third", [&](rt::SceneBuilder& b) {
        auto& o = b.object("third");
        built = rt::Ref<rt::SceneObject>(o);
        builtMarker = rt::Ref<Marker>(o.addComponent<Marker>());
        // This object hangs under a survivor and not under the new scene's own objects, so
        // cancelling has to find and remove it separately.
        b.object("under keeper", &keeper);
        b.step([] {});
    });
    // Taken after keeper exists and before the load starts; a handle left over from the cancelled
    // build would make the later count higher.
    size_t liveBefore = world.handles().liveCount();
    auto op = world.scenes().loadInBackground("Third");
    op->setAllowActivation(false);
    world.tick(1.0f / 60);
    ASSERT_NE(built.get(), nullptr);
    ASSERT_EQ(keeper.childCount(), 1);
    // No frame passes between the cancel and the checks below: references read null and the child
    // is gone as soon as cancel returns.
    world.scenes().cancel(*op);
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(built.get(), nullptr);
    EXPECT_EQ(builtMarker.get(), nullptr);
    EXPECT_EQ(keeper.childCount(), 0);
    EXPECT_EQ(world.handles().liveCount(), liveBefore);
    // A further frame shows that the cancelled load does not take over later on.
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "First");
}

TEST_F(ScenesTest, WhatALoadBuildsUnderAnObjectThatGoesMeanwhileGoesWithIt) {
    auto& keeper = world.createObject("keeper");
    world.scenes().keepAlive(keeper);
    rt::Ref<rt::SceneObject> built;
    world.scenes().add("Third", [&](rt::SceneBuilder& b) {
        built = rt::Ref<rt::SceneObject>(b.object("under keeper", &keeper));
        b.object("third");
        b.step([] {});
    });
    auto op = world.scenes().loadInBackground("Third");
    op->setAllowActivation(false);
    world.tick(1.0f / 60);
    ASSERT_NE(built.get(), nullptr);
    // The parent goes while the load is still held, after the builder has already put a child
    // under it.
    world.destroy(keeper);
    world.tick(1.0f / 60);
    EXPECT_EQ(built.get(), nullptr);
    // Losing one of its objects does not fail the load: the rest of the scene still takes over.
    op->setAllowActivation(true);
    world.tick(1.0f / 60);
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Third");
    ASSERT_NE(world.find("third"), nullptr);
    EXPECT_EQ(world.find("under keeper"), nullptr);
    // Nothing already destroyed may linger in the world's object list after the takeover.
    for (const auto& o : world.objects()) EXPECT_FALSE(o->destroyed()) << o->name();
}

TEST_F(ScenesTest, LoadingByPositionAndSurvivingObjects) {
    auto& keeper = world.createObject("keeper");
    world.scenes().keepAlive(keeper);
    world.scenes().load(1);
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Second");
    // Compares addresses: the survivor is the very same object, not a rebuilt one with the same
    // name.
    EXPECT_EQ(world.find("keeper"), &keeper);
    EXPECT_EQ(world.scenes().indexOf("Second"), 1);
}

TEST_F(ScenesTest, AnAliasLoadsItsSceneWhichKeepsItsOwnName) {
    world.scenes().addAlias("SecondScene", "Second");
    EXPECT_EQ(world.scenes().indexOf("SecondScene"), 1);
    EXPECT_EQ(world.scenes().count(), 2) << "an alias takes no place in the list";
    world.scenes().load("SecondScene");
    world.tick(1.0f / 60);
    // The name used to load does not stick; code that compares current() has to use the scene's
    // own name.
    EXPECT_EQ(world.scenes().current(), "Second");
    // The target has to be in the list already, so an alias is added after its scene. The next
    // line shows that an alias cannot take over the name of an existing scene either.
    EXPECT_THROW(world.scenes().addAlias("Elsewhere", "Nowhere"), rt::CheckFailure);
    EXPECT_THROW(world.scenes().addAlias("First", "Second"), rt::CheckFailure);
}

TEST(SceneBuildTest, ABuilderThatAsksForAnotherSceneIsRefusedAndTheBuildGoesOn) {
    rt::World world;
    world.scenes().add("Loop", [](rt::SceneBuilder& b) {
        b.object("first");
        // Asks for another scene from inside a build. The request is refused with an error, and
        // the step queued after it still runs.
        b.world().scenes().load("Other");
        b.step([&b] { b.object("second"); });
    });
    world.scenes().add("Other", [](rt::SceneBuilder& b) { b.object("other"); });
    world.scenes().load("Loop");
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Loop");
    EXPECT_NE(world.find("second"), nullptr);
    EXPECT_TRUE(
        world.log().contains(rt::LogLevel::Error, "\"Other\" was asked for while \"Loop\" is being built"));
    // A second frame shows that the refused request was dropped, not put off until the build had
    // finished.
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Loop");
}

}  // namespace

namespace {
TEST(SceneBuildTest, ChildrenOfAnObjectBuiltSwitchedOffStayAsleepWhenTheSceneTakesOver) {
    rt::World world;
    world.scenes().add("Panel", [](rt::SceneBuilder& b) {
        rt::SceneObject& panel = b.object("panel");
        rt::SceneObject& button = b.object("button", &panel);
        // The marker sits two levels below the panel, so the inactive state has to reach further
        // than the direct children.
        b.object("label", &button).addComponent<Marker>();
        panel.setActive(false);  // switched off after its children were made
        // Made after the switch-off, to cover a child that joins a parent which is already
        // inactive.
        b.object("reopened", &panel);
    });
    world.scenes().load("Panel");
    world.tick(1.0f / 60);
    rt::SceneObject* label = world.find("panel/button/label");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->activeInHierarchy());
    EXPECT_FALSE(world.find("panel/reopened")->activeInHierarchy());
    EXPECT_EQ(label->getComponent<Marker>()->awakes, 0) << "nothing wakes under an inactive parent";
    // Switching the panel on wakes what is below it right away, with no frame in between, and the
    // marker wakes exactly once.
    world.find("panel")->setActive(true);
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(label->getComponent<Marker>()->awakes, 1);
}
}  // namespace
