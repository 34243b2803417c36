// The second loading screen: its percentage, its slider and its row of lights.
#include <gtest/gtest.h>

#include "startup/loading_manager1.h"
#include "startup/startup_world.h"

namespace {

using startup_test::kFrame;

// The eighths are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5 up to
// 38, each to the even neighbour. 0.996 gives 99.6, so "100 %" can appear before the fraction
// reaches 1.
TEST(PercentLabel, RoundsToTheNearestWholePercentWithHalvesToEven) {
    struct Case {
        float fraction;
        const char* label;
    };
    for (Case c : {Case{0.0f, "0 %"}, Case{0.5f, "50 %"}, Case{1.0f, "100 %"}, Case{0.125f, "12 %"},
                   Case{0.375f, "38 %"}, Case{0.625f, "62 %"}, Case{0.875f, "88 %"}, Case{0.3f, "30 %"},
                   Case{0.996f, "100 %"}})
        EXPECT_EQ(game::percentLabel(c.fraction), c.label) << c.fraction;
}

// A loading scene with three images and the screen's slider and label.
void buildLoadingScene(rt::SceneBuilder& b) {
    rt::SceneObject& root = b.object("Loading");
    auto& screen = root.addComponent<game::LoadingManager1>();
    // The order of this list is the order of the row, and the lights test relies on there being
    // exactly three.
    for (int i = 0; i < 3; ++i)
        screen.loadingImages.emplace_back(
            &b.object("Light" + std::to_string(i), &root).addComponent<rt::Image>());
    screen.loadingBar = b.object("Slider", &root).addComponent<rt::Slider>();
    screen.loadingText = b.object("Percent", &root).addComponent<rt::RichText>();
}

class LoadingManager1Test : public ::testing::Test {
protected:
    LoadingManager1Test() {
        world.scenes().add("Loading", buildLoadingScene);
        world.scenes().add("Level", [](rt::SceneBuilder& b) {
            b.object("LevelRoot");
            for (int i = 0; i < 3; ++i) b.step([] {});
        });
        // A budget of zero keeps the work per frame the same on any machine, and the percentages
        // checked frame by frame depend on that.
        world.scenes().setSliceBudgetMs(0);
        world.scenes().load("Loading");
    }
    game::LoadingManager1& screen() { return *game::LoadingManager1::instance; }
    // Counts each image's own active flag, so the state of the parent object does not affect the
    // result.
    int lit() {
        int n = 0;
        for (const auto& image : screen().loadingImages) n += image->object().activeSelf();
        return n;
    }
    rt::World world;
};

// The label shows progress divided by 0.9. The first working frame ends at 0.45 and the next at
// 0.675, and each is displayed one frame later as 50 % and 75 %. The following frame finishes the
// build, and the tick after it is already in "Level", so 100 % is not checked here.
TEST_F(LoadingManager1Test, ShowsThePercentageAndTakesOverTheMomentTheSceneIsReady) {
    world.tick(kFrame);
    screen().LoadLevel("Level");
    EXPECT_EQ(screen().loadingText->text, "0 %");
    EXPECT_FLOAT_EQ(screen().loadingBar->value, 0.0f);
    world.tick(kFrame);
    EXPECT_EQ(screen().loadingText->text, "0 %") << "the first slice of work comes at the end of this frame";
    world.tick(kFrame);
    EXPECT_EQ(screen().loadingText->text, "50 %") << "progress 0.45";
    EXPECT_FLOAT_EQ(screen().loadingBar->value, 0.5f);
    world.tick(kFrame);
    EXPECT_EQ(screen().loadingText->text, "75 %");
    world.tick(kFrame);  // built during the last frame: no press is needed
    EXPECT_EQ(world.scenes().current(), "Level");
}

// The warning is looked for after a tick, and the loading scene must still be the current one.
TEST_F(LoadingManager1Test, AnUnknownSceneEndsTheLoadWithAWarning) {
    world.tick(kFrame);
    screen().LoadLevel("Nowhere");
    world.tick(kFrame);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "LoadingManager1: \"Nowhere\" will not load"));
    EXPECT_EQ(world.scenes().current(), "Loading");
}

TEST_F(LoadingManager1Test, LightsTheImagesHalfASecondApartInEveryTwoSecondCycle) {
    // Game time at which the lit count changes, from the first frame on.
    std::vector<std::pair<double, int>> changes;
    // No count can equal -1, so the first frame is always recorded and entry 0 holds the starting
    // state.
    int last = -1;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        world.tick(kFrame);
        if (lit() != last) changes.emplace_back(world.clock().time(), last = lit());
    }
    // The images start lit; the first cycle begins 0.02 s after the screen starts.
    ASSERT_GE(changes.size(), 9u);
    EXPECT_EQ(changes[0].second, 3);
    // Entry 0 is the starting state and entry 1 the moment all go dark. Later times are measured
    // from entry 1, which keeps the short start delay out of the comparison.
    const double cycleStart = changes[1].first;
    EXPECT_EQ(changes[1].second, 0);
    EXPECT_NEAR(cycleStart, 0.02, 2 * kFrame);
    const double expected[] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5};
    const int count[] = {1, 2, 3, 0, 1, 2, 3};
    // Seven expected changes follow the first two entries, hence the minimum of nine. For i = 3,
    // entry 5 comes 2.0 s after the cycle start with no image lit, which is the second cycle
    // beginning. A change is only seen on a frame, so it may be one frame off.
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(changes[i + 2].first - cycleStart, expected[i], kFrame + 1e-6) << i;
        EXPECT_EQ(changes[i + 2].second, count[i]) << i;
    }
}

TEST_F(LoadingManager1Test, TheLightsFollowGameTime) {
    // Set before the first tick, so no game time passes at all and even the 0.02 s start delay
    // never ends.
    world.clock().setTimeScale(0);
    for (int frame = 0; frame < 60 * 3; ++frame) world.tick(kFrame);
    EXPECT_EQ(lit(), 3) << "frozen before the first cycle";
}

}  // namespace
