// The result screen in the game's own scene list: what a level left behind when the player arrives,
// and restart, which plays the stored level again.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "content/catalogue.h"
#include "level/game_over.h"
#include "platform/scene_object.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "startup/loading_manager.h"
#include "support/played_world.h"

namespace {

class GameOverTest : public ::testing::Test {
protected:
    GameOverTest() {
        content::addScenes(game.world.scenes());
        // Until the level is in the scene list, a stand-in shows that restart reaches it.
        if (game.world.scenes().indexOf(game::scene::kGamePlay) < 0)
            game.world.scenes().add(std::string(game::scene::kGamePlay),
                                    [](rt::SceneBuilder& b) { b.object("Level"); });
    }
    void open() {
        game.world.scenes().load(game::scene::kGameOver);
        game.driver.tick();
    }
    rt::Prefs& prefs() { return game.world.prefs(); }
    test_support::PlayedWorld game;
};

TEST_F(GameOverTest, ALevelLeftWhilePausedComesBackAtFullSpeed) {
    game.world.clock().setTimeScale(0.001f);
    open();
    EXPECT_FLOAT_EQ(game.world.clock().timeScale(), 1.0f);
}

TEST_F(GameOverTest, StoredValuesAtTheTopOfTheRangeStayThereInsteadOfWrapping) {
    prefs().setString(game::key::kGameOver, game::outcome::kLevelComplete);
    prefs().setInt(game::key::kLevel, INT_MAX);
    prefs().setInt(game::key::kUnlockedLevel, INT_MAX);
    prefs().setInt(game::key::kTotalEarning, INT_MAX - 10);
    prefs().setInt(game::key::kEarning, 150);
    open();
    EXPECT_EQ(prefs().getInt(game::key::kUnlockedLevel), INT_MAX);
    EXPECT_EQ(prefs().getInt(game::key::kTotalEarning), INT_MAX);

    // A debt at the bottom of the range stays there too.
    prefs().setInt(game::key::kTotalEarning, INT_MIN + 5);
    prefs().setInt(game::key::kEarning, -150);
    open();
    EXPECT_EQ(prefs().getInt(game::key::kTotalEarning), INT_MIN);
}

TEST_F(GameOverTest, RestartPlaysTheStoredLevelAgainThroughTheLoadingScreen) {
    prefs().setString(game::key::kGameOver, game::outcome::kTimeUp);
    prefs().setInt(game::key::kLevel, 4);
    open();
    ASSERT_TRUE(game.driver.tapMethod("GameOver", "RestartBtnFun"));
    EXPECT_TRUE(game.at("Canvas/Loading").activeSelf());
    EXPECT_EQ(game::LoadingManager::instance->loadingSceneName, game::scene::kGamePlay);
    ASSERT_TRUE(game.driver.runUntil(
        [&] { return game::LoadingManager::instance->LoadButton->object().activeSelf(); }, 5));
    ASSERT_TRUE(game.driver.tapMethod("LoadingManager", "SwitchScene"));
    EXPECT_TRUE(
        game.driver.runUntil([&] { return game.world.scenes().current() == game::scene::kGamePlay; }, 2));
    EXPECT_EQ(prefs().getInt(game::key::kLevel), 4);
}

}  // namespace
