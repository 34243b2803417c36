// The pulse family: shrink and grow on real time, how each one starts, and what disabling does.
#include <gtest/gtest.h>

#include <functional>

#include "platform/world.h"
#include "tutorial/bubble_pulses.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The two factors multiply the current scale, and halfSeconds is the length of one step, shrink or
// grow. Each grow is close to 1 / shrink, as in 0.88 * 1.1363636 = 1, so a full cycle ends about
// where it began.
struct Style {
    const char* name;
    std::function<game::Pulse&(rt::SceneObject&)> add;
    float shrink, grow, halfSeconds;
};

// The lambdas spell out their return type because a plain lambda would deduce a value and not the
// reference the caller needs.
const Style kStyles[] = {
    {"BubbleFastMine",
     [](rt::SceneObject& o) -> game::Pulse& { return o.addComponent<game::BubbleFastMine>(); }, 0.98f,
     1.0204082f, 0.2f},
    {"BubbleFast", [](rt::SceneObject& o) -> game::Pulse& { return o.addComponent<game::BubbleFast>(); },
     0.98f, 1.0204082f, 0.2f},
    {"bubbleEffectBig",
     [](rt::SceneObject& o) -> game::Pulse& { return o.addComponent<game::bubbleEffectBig>(); }, 0.88f,
     1.1363636f, 0.6f},
    {"bubbleEffect", [](rt::SceneObject& o) -> game::Pulse& { return o.addComponent<game::bubbleEffect>(); },
     0.9f, 1.1111112f, 0.6f},
};

class PulseTest : public ::testing::Test {
protected:
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.tick(kFrame);
    }
    // Reads x alone; the style test checks z against x.
    float scale() const { return button.localScale().x; }
    rt::World world;
    rt::SceneObject& button = world.createObject("Button");
};

TEST_F(PulseTest, EachStyleShrinksAndGrowsBackOverAndOverAlsoWhilePaused) {
    for (const Style& style : kStyles) {
        // At time scale 0 the game clock stands still, so a pulse that still moves must be running
        // on real time.
        for (float timeScale : {1.0f, 0.0f}) {
            // A fresh world for each combination keeps the tween count at the end down to this one
            // element's.
            rt::World w;
            w.clock().setTimeScale(timeScale);
            rt::SceneObject& element = w.createObject("Element");
            // Starting at 2 tells the styles apart: BubbleFastMine shrinks to 1.96, while
            // BubbleFast snaps to 1 and shrinks to 0.98.
            element.transform().localScale = {2, 2, 2};
            style.add(element);
            auto runFor = [&](double s) {
                for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) w.tick(kFrame);
            };
            SCOPED_TRACE(std::string(style.name) + " at time scale " + std::to_string(timeScale));
            // BubbleFast snaps to 1 first; the others work from the scale they find.
            float base = std::string(style.name) == "BubbleFast" ? 1.0f : 2.0f;
            float low = 1, high = 1;
            // Repeating the cycle would show drift, since each step starts from the scale the
            // previous one left.
            for (int cycle = 0; cycle < 3; ++cycle) {
                runFor(style.halfSeconds);
                low = element.localScale().x / base;
                runFor(style.halfSeconds);
                high = element.localScale().x / base;
                EXPECT_NEAR(low, style.shrink, 2e-3) << "cycle " << cycle;
                EXPECT_NEAR(high, style.shrink * style.grow, 2e-3) << "cycle " << cycle;
            }
            EXPECT_FLOAT_EQ(element.localScale().z, element.localScale().x) << "all three axes";
            EXPECT_EQ(w.tweens().count(), 1u) << "one step at a time";
        }
    }
}

TEST_F(PulseTest, DisablingMidShrinkKeepsThePartialScaleAndTheNextEnablingShrinksFromThere) {
    auto& pulse = button.addComponent<game::BubbleFastMine>();
    // Six frames, half of the 0.2 s shrink, so the scale is caught between 1 and 0.98.
    run(0.1);
    EXPECT_NE(pulse.id1, 0);
    EXPECT_TRUE(world.tweens().running(pulse.id1));
    pulse.setEnabled(false);
    float partial = scale();
    EXPECT_GT(partial, 0.98f);
    EXPECT_LT(partial, 1.0f);
    EXPECT_FALSE(world.tweens().running(pulse.id1));
    run(1);
    EXPECT_FLOAT_EQ(scale(), partial);
    EXPECT_EQ(world.tweens().count(), 0u);

    pulse.setEnabled(true);
    run(0.2);
    // The factor applies to the scale left behind: from 0.99, say, the next low is 0.99 * 0.98 =
    // 0.9702, not 0.98.
    EXPECT_NEAR(scale(), partial * 0.98f, 1e-4);
}

TEST_F(PulseTest, BubbleFastSnapsBackToOneWhenEnabledAgain) {
    auto& pulse = button.addComponent<game::BubbleFast>();
    run(0.1);
    pulse.setEnabled(false);
    EXPECT_LT(scale(), 1.0f);
    pulse.setEnabled(true);
    // Checked before another frame runs, so the snap has to happen in the enabling call itself.
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    run(0.2);
    EXPECT_NEAR(scale(), 0.98f, 1e-4);
}

TEST_F(PulseTest, TheGrowStepKeepsItsOwnHandleAndDisablingCancelsIt) {
    auto& pulse = button.addComponent<game::bubbleEffectBig>();
    // The shrink takes 0.6 s, so 0.7 s lands 0.1 s into the grow: the second handle is running and
    // the first has finished.
    run(0.7);
    EXPECT_NE(pulse.id2, 0);
    EXPECT_TRUE(world.tweens().running(pulse.id2));
    EXPECT_FALSE(world.tweens().running(pulse.id1));
    button.setActive(false);
    EXPECT_FALSE(world.tweens().running(pulse.id2)) << "a parent or own deactivation disables it too";
}

TEST_F(PulseTest, BubbleEffectStartsOnceAndPulsesOnWhileDisabled) {
    auto& pulse = button.addComponent<game::bubbleEffect>();
    EXPECT_EQ(world.tweens().count(), 0u) << "it begins when it starts, not when enabled";
    world.tick(kFrame);
    EXPECT_EQ(world.tweens().count(), 1u);
    pulse.setEnabled(false);
    pulse.setEnabled(true);
    run(0.3);
    EXPECT_EQ(world.tweens().count(), 1u) << "enabling again starts no second cycle";
    pulse.setEnabled(false);
    // About 0.3 s into the 0.6 s shrink; the next 0.2 s stays inside that step, so the scale has
    // to keep changing.
    float before = scale();
    run(0.2);
    EXPECT_NE(scale(), before) << "disabled, it pulses on";
    run(0.7);
    // 1 + 18 + 12 + 42 = 73 frames have run since the component was added, about one full cycle of
    // 36 + 36, so the scale is back near 1. The tolerance leaves room for a frame of the next
    // shrink.
    EXPECT_NEAR(scale(), 0.9f * 1.1111112f, 3e-3);
}

TEST_F(PulseTest, ARemovedPulseEndsItsCycle) {
    auto& pulse = button.addComponent<game::bubbleEffect>();
    world.tick(kFrame);
    world.destroy(pulse);
    // Longer than a whole 1.2 s cycle, so a step that survived the removal would have had time to
    // start the next one and show up in the count.
    run(1.5);
    EXPECT_EQ(world.tweens().count(), 0u);
}

}  // namespace
