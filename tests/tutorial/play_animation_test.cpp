// Play_animation follows the "Take 001" key; OffOnDisable switches its companion off.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "tutorial/off_on_disable.h"
#include "tutorial/play_animation.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
// whole number does not lose one: 2 s gives 120 frames.
void run(rt::World& world, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.tick(kFrame);
}

// The members are built in declaration order before the constructor body runs: the world, then the
// casualty made in it, then the animation added to the casualty. Reordering them would use a
// reference before it is bound.
class PlayAnimationTest : public ::testing::Test {
protected:
    PlayAnimationTest() {
        // Turned a quarter round, so its own x axis points along the world's -z.
        casualty.transform().localRotation = rt::Quat::euler(0, 90, 0);
        rt::AnimationClip wave{.name = std::string(game::key::kTake001), .length = 10, .loop = true};
        wave.tracks.push_back(
            {.path = "Arm", .rotation = {{0, rt::Quat::identity()}, {10, rt::Quat::euler(0, 0, 90)}}});
        // The clip's track names the path "Arm", so the casualty gets a child of that name for it
        // to turn.
        world.createObject("Arm", &casualty);
        anim.addClip(wave);
        casualty.addComponent<game::Play_animation>();
    }
    rt::World world;
    rt::SceneObject& casualty = world.createObject("Casualty");
    rt::Animation& anim = casualty.addComponent<rt::Animation>();
};

// Values on both sides of 1 must leave the casualty alone. The same object lives through both
// rounds, so the second position check also covers the first second.
TEST_F(PlayAnimationTest, NothingHappensUntilTheCasualtyIsOnBoard) {
    for (int stored : {0, 2}) {
        world.prefs().setInt(game::key::kTake001, stored);
        run(world, 1);
        EXPECT_EQ(casualty.position(), rt::Vec3::zero()) << stored;
        EXPECT_FALSE(anim.isPlaying()) << stored;
    }
}

TEST_F(PlayAnimationTest, OnBoardItMovesAlongItsOwnXAndPlaysAtOneAndAHalfTimesTheSpeed) {
    world.prefs().setInt(game::key::kTake001, 1);
    run(world, 2);
    // 1.5 units a second for 2 s makes 3 units. After the quarter turn right() is about (0, 0,
    // -1), so z should end at -3 and x near 0. The literal z check below keeps the test from
    // resting on right() alone.
    rt::Vec3 along = casualty.transform().right() * 3.0f;
    EXPECT_NEAR(casualty.position().x, along.x, 1e-3);
    EXPECT_NEAR(casualty.position().z, along.z, 1e-3);
    EXPECT_NEAR(casualty.position().z, -3.0f, 1e-3);
    EXPECT_TRUE(anim.isPlaying(game::key::kTake001));
    EXPECT_FLOAT_EQ(anim.state(game::key::kTake001).speed, 1.5f);
    // Started during the first frame (after the animation's own update), it runs from the second.
    EXPECT_NEAR(anim.state(game::key::kTake001).time, 1.5f * (2 - kFrame), 1e-3);
}

TEST_F(PlayAnimationTest, AFrozenGameDoesNotMoveIt) {
    world.prefs().setInt(game::key::kTake001, 1);
    world.clock().setTimeScale(0);
    run(world, 1);
    EXPECT_EQ(casualty.position(), rt::Vec3::zero());
    // Half speed for one second adds 0.5 * 1.5 = 0.75 units. The frozen second before it added
    // nothing, so the total is -0.75 along z.
    world.clock().setTimeScale(0.5f);
    run(world, 1);
    EXPECT_NEAR(casualty.position().z, -0.75f, 1e-3);
}

// This casualty is not turned, so its own x is the world's x and one second takes it to 1.5. The
// 60 frames must leave a single error in the log, not one a frame.
TEST(PlayAnimationMissing, AnObjectWithoutItsAnimationIsReportedOnce) {
    rt::World world;
    world.prefs().setInt(game::key::kTake001, 1);
    auto& casualty = world.createObject("Casualty");
    casualty.addComponent<game::Play_animation>();
    run(world, 1);
    EXPECT_NEAR(casualty.position().x, 1.5f, 1e-3) << "it still moves";
    int errors = 0;
    for (const rt::LogLine& line : world.log().lines())
        errors += line.level == rt::LogLevel::Error && line.text.find("Play_animation") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

// Arrow has no parent, so deactivating Hint or Panel can reach it only through the component on
// Hint. The constructor body links the two once both references are bound.
class OffOnDisableTest : public ::testing::Test {
protected:
    OffOnDisableTest() { off.OffObj = companion; }
    rt::World world;
    rt::SceneObject& parent = world.createObject("Panel");
    rt::SceneObject& child = world.createObject("Hint", &parent);
    rt::SceneObject& companion = world.createObject("Arrow");
    game::OffOnDisable& off = child.addComponent<game::OffOnDisable>();
};

TEST_F(OffOnDisableTest, DisablingTheComponentOrItsObjectSwitchesTheCompanionOff) {
    off.setEnabled(false);
    EXPECT_FALSE(companion.activeSelf());
    // Switched on again by hand, with the component enabled after it, so that deactivating the
    // object further down has something to switch off.
    companion.setActive(true);
    off.setEnabled(true);
    EXPECT_TRUE(companion.activeSelf()) << "enabling does not switch it back on";
    child.setActive(false);
    EXPECT_FALSE(companion.activeSelf());
}

TEST_F(OffOnDisableTest, DeactivatingAParentSwitchesTheCompanionOff) {
    world.tick(kFrame);
    // Only the parent is touched here: the component and its own object keep their settings, and
    // the companion must still go off.
    parent.setActive(false);
    EXPECT_FALSE(companion.activeSelf());
}

TEST(OffOnDisableScene, LeavingTheSceneIsQuietWhenTheCompanionWentFirst) {
    rt::World world;
    // Arrow is created before Hint and is also the object Hint's component refers to, so leaving
    // the scene involves a component whose companion may already be gone.
    world.scenes().add("Level", [](rt::SceneBuilder& b) {
        rt::SceneObject& arrow = b.object("Arrow");
        b.object("Hint").addComponent<game::OffOnDisable>().OffObj = arrow;
    });
    world.scenes().add("Next", [](rt::SceneBuilder& b) { b.object("Other"); });
    world.scenes().load("Level");
    world.tick(kFrame);
    world.scenes().load("Next");
    world.tick(kFrame);
    EXPECT_EQ(world.scenes().current(), "Next");
    // An error from any source fails the test, not just one that names the component.
    for (const rt::LogLine& line : world.log().lines())
        EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
}

}  // namespace
