// Delayed calls by name and waiting routines on scaled and real time.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "platform/world.h"

namespace {

// Drives delayed calls and coroutine routines frame by frame and checks when they ran. Timed and
// Quick register their methods and routines under string names in describe, and the tests start
// them by those names. What runs leaves a trace in calls, steps, handedBack or frames, which a
// test reads after moving the world on with run(). The fixture builds a fresh world for each test,
// so no pending call or trace carries over.
class Timed : public rt::Component {
    RT_CLASS(Timed)
public:
    static void describe(rt::Describer<Timed>& d) {
        d.base<rt::Component>()
            .method("Tick", &Timed::tickCall)
            .method("StopSelf", &Timed::stopSelf)
            .routine("Count", &Timed::count)
            .routine("Outer", &Timed::outer);
    }
    std::vector<double> calls;  // game time of each call
    std::vector<std::string> steps;
    // Empty until outer() gets its value back from inner(), so has_value() shows that the await
    // finished.
    std::any handedBack;

    void tickCall() { calls.push_back(world().clock().time()); }
    void stopSelf() {
        // Runs while this very call is under way: it goes on to record -1, and only calls still
        // waiting under the name are dropped.
        cancelInvoke("StopSelf");
        calls.push_back(-1);
    }

    rt::Routine count() {
        steps.push_back("begin");
        co_await rt::seconds(1);
        steps.push_back("after 1 s");
        co_await rt::nextFrame();
        steps.push_back("next frame");
        co_await rt::realSeconds(0.5);
        steps.push_back("after 0.5 real s");
    }
    rt::Routine inner() {
        co_await rt::seconds(0.1);
        // Becomes the value of the co_await in outer(). It is built as a std::string because
        // any_cast matches the exact type, and a bare literal would be stored as a char pointer.
        co_yield std::string("result");
    }
    rt::Routine outer() {
        steps.push_back("outer begins");
        handedBack = co_await inner();
        steps.push_back("outer ends");
    }
};

class Quick : public rt::Component {
    RT_CLASS(Quick)
public:
    static void describe(rt::Describer<Quick>& d) { d.base<rt::Component>().routine("Go", &Quick::go); }
    std::vector<uint64_t> frames;
    rt::Routine go() {
        for (int i = 0; i < 3; ++i) {
            frames.push_back(world().clock().frameCount());
            // Far shorter than a frame of 1/60 s, so elapsed time alone would let all three passes
            // run in one frame.
            co_await rt::seconds(0.0001);
        }
    }
};

class SchedulingTest : public ::testing::Test {
protected:
    // Rounds to whole frames of unscaled time: 0.49 s gives 29.9, cut to 29 frames, and 0.05 s
    // gives 3.5, cut to 3.
    void run(double seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) world.tick(1.0f / 60);
    }
    rt::World world;
    Timed& timed = world.createObject("timed").addComponent<Timed>();
};

TEST_F(SchedulingTest, DelayedCallRunsOnceAfterItsDelayOfGameTime) {
    timed.invoke("Tick", 0.5);
    // 29 frames are 0.483 s, one frame short of the delay; the 3 below bring it to 0.533 s.
    run(0.49);
    EXPECT_TRUE(timed.calls.empty());
    run(0.05);
    ASSERT_EQ(timed.calls.size(), 1u);
    EXPECT_NEAR(timed.calls[0], 0.5, 1.0 / 60 + 1e-6);
    run(2);
    EXPECT_EQ(timed.calls.size(), 1u);
}

TEST_F(SchedulingTest, RepeatingCallsKeepTheirRhythmAndStopWhenCancelled) {
    timed.invokeRepeating("Tick", 0.02, 2.0);
    run(6.1);
    ASSERT_EQ(timed.calls.size(), 4u);  // 0.02, 2.02, 4.02, 6.02
    EXPECT_NEAR(timed.calls[3] - timed.calls[2], 2.0, 1.0 / 60 + 1e-6);
    timed.cancelInvoke("Tick");
    EXPECT_FALSE(timed.isInvoking("Tick"));
    // Reaches 10.1 s in all, past the calls that would have been due at 8.02 and 10.02.
    run(4);
    EXPECT_EQ(timed.calls.size(), 4u);
}

TEST_F(SchedulingTest, PausedTimeStretchesDelaysAndFrozenTimeHoldsThem) {
    world.clock().setTimeScale(0.001f);
    timed.invoke("Tick", 0.01);
    // 9.9 s at this scale are 0.0099 s of game time, just short of the delay; 0.2 s more make
    // 0.0101.
    run(9.9);
    EXPECT_TRUE(timed.calls.empty());
    run(0.2);
    EXPECT_EQ(timed.calls.size(), 1u) << "0.01 s of game time is 10 s at 0.001";
    world.clock().setTimeScale(0);
    timed.invoke("Tick", 0.01);
    run(30);
    EXPECT_EQ(timed.calls.size(), 1u);
}

TEST_F(SchedulingTest, AnUndescribedNameIsAnErrorAndNothingElse) {
    timed.invoke("Tock", 0.1);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "Timed: no method \"Tock\""));
    EXPECT_FALSE(timed.isInvoking("Tock"));
    timed.startRoutine("Nowhere");
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "Timed: no routine \"Nowhere\""));
}

TEST_F(SchedulingTest, ACallThatCancelsItsOwnNameDropsOnlyPendingOnes) {
    timed.invoke("StopSelf", 0.1);
    // Both are pending when the first runs at 0.1 s; it cancels this one, so a single -1 is
    // recorded.
    timed.invoke("StopSelf", 0.2);
    run(1);
    EXPECT_EQ(timed.calls, std::vector<double>{-1});
}

TEST_F(SchedulingTest, CallsDieWithTheirComponent) {
    timed.invoke("Tick", 0.1);
    world.destroy(timed.object());
    run(1);
    EXPECT_FALSE(world.log().contains(rt::LogLevel::Error, ""));
}

TEST_F(SchedulingTest, RoutinesStartEagerlyAndWaitOnScaledRealAndFrameTime) {
    timed.startRoutine("Count");
    EXPECT_EQ(timed.steps, std::vector<std::string>{"begin"}) << "runs up to its first wait in the call";
    run(0.98);
    EXPECT_EQ(timed.steps.size(), 1u);
    // 59 frames have passed; the 60th completes the second and the 61st ends the nextFrame wait.
    run(0.04);
    EXPECT_EQ(timed.steps.back(), "next frame") << "1 s, then the next frame";
    // The real-time wait is already under way here, and 31 frames (0.517 s) still finish it.
    world.clock().setTimeScale(0);
    run(0.52);
    EXPECT_EQ(timed.steps.back(), "after 0.5 real s") << "real seconds ignore the time scale";
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(SchedulingTest, AWaitNeverEndsInTheFrameItBegan) {
    auto& q = world.createObject("q").addComponent<Quick>();
    world.tick(1.0f / 60);
    q.startRoutine("Go");
    run(0.1);
    ASSERT_EQ(q.frames.size(), 3u);
    EXPECT_EQ(q.frames[1], q.frames[0] + 1);
    EXPECT_EQ(q.frames[2], q.frames[0] + 2);
}

TEST_F(SchedulingTest, ARoutineAwaitsAnotherAndGetsTheValueItYielded) {
    timed.startRoutine("Outer");
    run(0.2);
    EXPECT_EQ(timed.steps, (std::vector<std::string>{"outer begins", "outer ends"}));
    ASSERT_TRUE(timed.handedBack.has_value());
    EXPECT_EQ(std::any_cast<std::string>(timed.handedBack), "result");
}

TEST_F(SchedulingTest, RoutinesStopByNameWithTheObjectAndWithTheComponent) {
    timed.startRoutine("Count");
    timed.startRoutine("Count");
    // One stop by name ends both copies, so neither gets past its first step.
    timed.stopRoutine("Count");
    run(2);
    EXPECT_EQ(timed.steps, (std::vector<std::string>{"begin", "begin"}));

    timed.steps.clear();
    timed.startRoutine("Count");
    timed.object().setActive(false);
    // Activating the object again does not resume the routine.
    timed.object().setActive(true);
    run(2);
    EXPECT_EQ(timed.steps, std::vector<std::string>{"begin"}) << "deactivating the object ends its routines";

    timed.steps.clear();
    timed.startRoutine("Count");
    world.destroy(timed.object());
    run(2);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

}  // namespace
