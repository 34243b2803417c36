// TypeWriterEffects: the newest unlocked level's description, one character every letterPause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/level_selection.h"
#include "platform/scheduler.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "tutorial/type_writer_effects.h"

namespace {

// At this step the 0.2 s pause is twelve ticks, and the frame counts in the tests rest on that.
constexpr float kFrame = 1.0f / 60;

class TypeWriterEffectsTest : public ::testing::Test {
protected:
    TypeWriterEffectsTest() {
        // A level selection screen that has read "UnlockedLevel"; its own hooks never run here.
        rt::SceneObject& screenObject = world.createObject("LevelSelection");
        // Switched off before the component is added, so that adding it cannot wake it; the tests
        // then set unlockLevelNum by hand.
        screenObject.setActive(false);
        screen = &screenObject.addComponent<game::LevelSelection>();
        game::LevelSelection::instance = screen;
        writer.LevelObjectiveText = label;
        writer.LevelsDescription = {"zero", "one", "two", "abc"};
    }
    // Declared first because the members below are initialised from it, in order of declaration.
    rt::World world;
    game::LevelSelection* screen = nullptr;
    rt::SceneObject& object = world.createObject("Objective");
    rt::Text& label = object.addComponent<rt::Text>();
    game::TypeWriterEffects& writer = object.addComponent<game::TypeWriterEffects>();
};

TEST_F(TypeWriterEffectsTest, TypesTheEntryAtTheUnlockedNumberOneCharacterEveryPause) {
    screen->unlockLevelNum = 3;
    label.text = "old";
    std::vector<std::string> seen;
    // Samples fall at frames 0, 12, 24 and 36: three catch a letter as it appears, the fourth
    // shows that the finished text stays.
    for (int frame = 0; frame < 37; ++frame) {
        world.tick(kFrame);
        if (frame % 12 == 0) seen.push_back(label.text);
    }
    // Started at the first frame; 0.2 s is twelve frames.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "abc", "abc"}));
}

TEST_F(TypeWriterEffectsTest, ATextOfNCharactersTakesNPauses) {
    screen->unlockLevelNum = 3;
    world.tick(kFrame);
    // The tick above types the first letter, and these 35 stop one short of three pauses of
    // twelve.
    for (int i = 0; i < 3 * 12 - 1; ++i) world.tick(kFrame);
    EXPECT_EQ(world.scheduler().routineCount(), 1u);  // the last wait is not over yet
    world.tick(kFrame);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
    EXPECT_EQ(label.text, "abc");
}

TEST_F(TypeWriterEffectsTest, PastTheLastLevelTheLastDescriptionIsTyped) {
    // The list has four entries, so 21 has to be held to index 3.
    screen->unlockLevelNum = 21;
    for (int i = 0; i < 60; ++i) world.tick(kFrame);
    EXPECT_EQ(label.text, "abc");
}

TEST_F(TypeWriterEffectsTest, AnEmptyTextLeavesTheLabelEmpty) {
    writer.LevelsDescription = {""};
    label.text = "old";
    world.tick(kFrame);
    EXPECT_EQ(label.text, "");
    // With no character there is no pause to wait for, so the routine ends in the frame it began.
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(TypeWriterEffectsTest, WithoutALevelSelectionScreenNothingIsTyped) {
    // Cleared before the first tick, because that is when the writer looks for the screen.
    game::LevelSelection::instance.reset();
    label.text = "old";
    world.tick(kFrame);
    EXPECT_EQ(label.text, "old");
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "no level selection screen"));
}

}  // namespace
