// Every level can be finished by the autopilot inside its time limit, driving with the keys a player
// has, through the level's own traffic: a designer who breaks a route or tightens a clock finds out here.
#include <gtest/gtest.h>

#include <cstdio>

#include "level_scene.h"

namespace level_test {
namespace {

class AutopilotCampaign : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotCampaign, FinishesTheLevelInsideItsLimitWithRoomToSpare) {
    int level = GetParam();
    LevelScene game;
    game.startLevel(level);
    ASSERT_TRUE(game.inLevel());
    float limit = game::HudCameraScript::timeLimit(level);
    game.autopilot(true);
    bool ended = game.driver.runUntil([&] { return !game.outcome().empty(); }, limit + 30);
    ASSERT_TRUE(ended) << "level " << level << " never ended";
    EXPECT_EQ(game.outcome(), "LevelComplete") << "level " << level;
    int left = game.prefs().getInt(game::key::kTime);
    std::printf("level %d: %d s of %d left\n", level, left, static_cast<int>(limit));
    // A player is slower than the autopilot: it must leave a good part of the clock.
    EXPECT_GE(left, limit * 0.2f) << "level " << level << " is too tight";
    EXPECT_EQ(game.prefs().getInt(game::key::kTake001), 1);
    game.driver.runUntil([&] { return !game.inLevel(); }, 2);
    EXPECT_EQ(game.world.scenes().current(), "Game Over");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutopilotCampaign, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });

}  // namespace
}  // namespace level_test
