// The typewriter's clicks: heard while a description types itself out, a rattle rather than a buzz,
// silent when the text stands still or is cleared, and silent with the sound switched off.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "tutorial/typing1.h"
#include "tutorial/typing_clicks.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class TypingClicksTest : public ::testing::Test {
protected:
    TypingClicksTest() {
        clicks.source = speaker;
        clicks.click = world.audio().clip("typing");
        world.tick(kFrame);
    }
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.tick(kFrame);
    }
    rt::World world;
    rt::SceneObject& object = world.createObject("Description");
    rt::Text& label = object.addComponent<rt::Text>();
    game::Typing1& typing = object.addComponent<game::Typing1>();
    game::TypingClicks& clicks = object.addComponent<game::TypingClicks>();
    rt::SceneObject& sound = world.createObject("Sound");
    rt::AudioSource& speaker = sound.addComponent<rt::AudioSource>();
};

TEST_F(TypingClicksTest, ATextTypedALetterAFrameClicksAboutADozenTimesASecond) {
    typing.Typer(std::string(120, 'x'), 0);  // two seconds of typing, a letter a frame
    play(1);
    int perSecond = speaker.oneShotCount();
    EXPECT_GE(perSecond, 12);
    EXPECT_LE(perSecond, 15) << "never a click a frame";
    play(1.5);
    int typed = speaker.oneShotCount();
    play(1);
    EXPECT_EQ(speaker.oneShotCount(), typed) << "the whole text stands: silence";
    label.text.clear();
    play(0.2f);
    EXPECT_EQ(speaker.oneShotCount(), typed) << "a cleared label clicks nothing";
}

TEST_F(TypingClicksTest, TheSoundSwitchedOffSilencesTheClicks) {
    sound.setActive(false);
    typing.Typer("a description", 0);
    play(1);
    EXPECT_EQ(speaker.oneShotCount(), 0);
    EXPECT_FALSE(world.log().contains(rt::LogLevel::Error, "typing"));
}

}  // namespace
