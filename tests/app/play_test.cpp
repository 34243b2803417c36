/*
 * Plays tiny worlds through app::playGame and then reads the exit code, the frame count and the
 * scene left current. Scenes are registered first, since playGame starts from the scene list of
 * the world behind the driver. A run ends at the frame limit in the options or when a component
 * asks the device to quit, and an empty list gives an error code and a message.
 */
#include "app/play.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/driver.h"
#include "platform/world.h"

namespace {

// Asks the game to quit after a number of frames, as an exit button does.
class Quitter final : public rt::Component {
    RT_CLASS(Quitter)
public:
    static void describe(rt::Describer<Quitter>& d) {
        d.base<rt::Component>().field("frames", &Quitter::frames);
    }
    void update() override {
        // The count goes up before the comparison, so the first update is 1 and quitAt = 42 quits
        // in the 42nd. A quitAt of 0 is not matched, which leaves the run to its frame limit.
        if (++frames == quitAt) world().device().quit();
    }
    int frames = 0;
    int quitAt = 0;
};

rt::World& worldWithQuitter(rt::World& world, int quitAt) {
    world.scenes().add(
        "Only", [quitAt](rt::SceneBuilder& b) { b.object("Exit").addComponent<Quitter>().quitAt = quitAt; });
    return world;
}

TEST(PlayGame, AHeadlessRunStepsExactlyOneSixtiethOfASecondUntilTheFrameLimit) {
    rt::World world;
    worldWithQuitter(world, 0);
    rt::Driver driver(world);
    app::Options options;
    options.frames = 90;
    std::ostringstream err;
    EXPECT_EQ(app::playGame(driver, options, false, err), 0);
    EXPECT_EQ(world.clock().frameCount(), 90u);
    // 90 frames of 1/60 s make 1.5 s; the tolerance absorbs rounding in the sum.
    EXPECT_NEAR(world.clock().realTime(), 1.5, 1e-6);
    EXPECT_EQ(world.scenes().current(), "Only");
}

TEST(PlayGame, TheRunEndsWhenTheGameAsksToQuit) {
    rt::World world;
    worldWithQuitter(world, 42);
    rt::Driver driver(world);
    std::ostringstream err;
    EXPECT_EQ(app::playGame(driver, app::Options{}, false, err), 0);
    EXPECT_EQ(world.clock().frameCount(), 42u);
}

TEST(PlayGame, ItStartsAtTheNamedScene) {
    rt::World world;
    // Registered ahead of "Only", so a run that merely took the first scene of the list would fail
    // here.
    world.scenes().add("First", [](rt::SceneBuilder&) {});
    worldWithQuitter(world, 1);
    rt::Driver driver(world);
    app::Options options;
    options.scene = "Only";
    std::ostringstream err;
    EXPECT_EQ(app::playGame(driver, options, false, err), 0);
    EXPECT_EQ(world.scenes().current(), "Only");
}

TEST(PlayGame, AnEmptySceneListIsNothingToPlay) {
    rt::World world;
    rt::Driver driver(world);
    std::ostringstream err;
    EXPECT_EQ(app::playGame(driver, app::Options{}, false, err), app::kExitCannotRun);
    EXPECT_EQ(err.str(), "goldenhour: the scene list is empty; there is nothing to play\n");
    EXPECT_EQ(world.clock().frameCount(), 0u);
}

}  // namespace
