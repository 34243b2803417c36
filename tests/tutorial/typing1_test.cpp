// Typing1, the level description typewriter: when each prefix shows, and a second description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/text_frames.h"
#include "tutorial/typing.h"
#include "tutorial/typing1.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class Typing1Test : public ::testing::Test {
protected:
    Typing1Test() {
        label.text = "before";
        world.tick(kFrame);  // awake and start have run, as in a scene
    }
    // The label after each of `frames` frames.
    std::vector<std::string> play(int frames) { return test_support::textEachFrame(world, label, frames); }
    rt::World world;
    rt::SceneObject& object = world.createObject("Description");
    rt::Text& label = object.addComponent<rt::Text>();
    game::Typing1& typing = object.addComponent<game::Typing1>();
};

TEST_F(Typing1Test, DefaultsAndOwnLabel) {
    EXPECT_EQ(typing.message, "Hello World");
    EXPECT_FLOAT_EQ(typing.startdelay, 2.0f);
    EXPECT_FLOAT_EQ(typing.typingDelay, 0.001f);
    EXPECT_EQ(typing.textComp.get(), &label);
}

TEST_F(Typing1Test, AfterTheStartDelayTheTextGrowsByOneCharacterAFrame) {
    typing.Typer("abc", 0.2f);
    EXPECT_EQ(typing.message, "abc");
    EXPECT_FLOAT_EQ(typing.startdelay, 0.2f);
    std::vector<std::string> seen = play(16);
    // 0.2 s is twelve frames; a step shorter than a frame waits one frame.
    std::vector<std::string> expected(11, "before");
    for (const char* s : {"", "a", "ab", "abc", "abc"}) expected.push_back(s);
    EXPECT_EQ(seen, expected);
}

TEST_F(Typing1Test, LongerStepsWaitTheirTime) {
    typing.typingDelay = 0.05f;  // three frames
    typing.Typer("ab", 0);
    EXPECT_EQ(play(7), (std::vector<std::string>{"", "", "", "a", "a", "a", "ab"}));
}

TEST_F(Typing1Test, TheWholeTextStaysAndClearTextEndsSevenSecondsLater) {
    typing.Typer("ok", 0);
    play(4);  // "", "o", "ok", then clearText starts
    EXPECT_EQ(label.text, "ok");
    EXPECT_EQ(world.scheduler().routineCount(), 1u);
    play(7 * 60 - 1);
    EXPECT_EQ(world.scheduler().routineCount(), 1u);
    play(1);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
    EXPECT_EQ(label.text, "ok");
}

TEST_F(Typing1Test, AnEmptyMessageSetsTheLabelOnceAndEnds) {
    typing.Typer("", 0);
    EXPECT_EQ(play(1), (std::vector<std::string>{""}));
    play(1);
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(world.scheduler().routineCount(), 1u);  // only clearText waits on
}

TEST_F(Typing1Test, ANewDescriptionReplacesOneStillTyping) {
    typing.Typer("a long description of level two", 0);
    play(5);
    typing.Typer("four", 0);
    play(60);
    // The shorter, later text is what stays; the earlier one never writes over it again.
    EXPECT_EQ(label.text, "four");
}

TEST_F(Typing1Test, CharactersAreNeverCutInHalf) {
    typing.Typer("\u00e9t\u00e9", 0);  // "été": five bytes, three characters
    EXPECT_EQ(play(5), (std::vector<std::string>{"", "\u00e9", "\u00e9t", "\u00e9t\u00e9", "\u00e9t\u00e9"}));
}

TEST(TextPrefix, CountsCharactersNotBytes) {
    EXPECT_EQ(game::textLength("\u00e9t\u00e9"), 3u);
    EXPECT_EQ(game::textPrefix("\u00e9t\u00e9", 1), "\u00e9");
    EXPECT_EQ(game::textPrefix("abc", 9), "abc");
    EXPECT_EQ(game::textPrefix("abc", 0), "");
}

}  // namespace
