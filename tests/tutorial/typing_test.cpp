// Typing, the HUD's objective typewriter: the prefixes, then two seconds later the panel closes and the
// level clock may start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/hud_camera_script.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/text_frames.h"
#include "tutorial/typing.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class TypingTest : public ::testing::Test {
protected:
    TypingTest() {
        hud.addComponent<game::HudCameraScript>();
        label.text = "before";
        typing.Controler = controls;
        typing._audio = audioObject;
        audio.setEnabled(false);
        world.tick(kFrame);  // awake and start have run, as in a scene
    }
    // The label after each of `frames` frames.
    std::vector<std::string> play(int frames) { return test_support::textEachFrame(world, label, frames); }
    bool gameStarted() const { return game::HudCameraScript::instance->GameStart; }

    rt::World world;
    rt::SceneObject& hud = world.createObject("Hud");
    rt::SceneObject& panel = world.createObject("ObjectivePanel");
    rt::SceneObject& objective = world.createObject("Objective", &panel);
    rt::Text& label = objective.addComponent<rt::Text>();
    game::Typing& typing = objective.addComponent<game::Typing>();
    rt::SceneObject& controls = world.createObject("Controls");
    rt::SceneObject& audioObject = world.createObject("Audio");
    rt::AudioSource& audio = audioObject.addComponent<rt::AudioSource>();
};

TEST_F(TypingTest, DefaultsOwnLabelAndTheControlsHiddenAtStart) {
    EXPECT_EQ(typing.message, "Hello World");
    EXPECT_FLOAT_EQ(typing.startdelay, 2.0f);
    EXPECT_FLOAT_EQ(typing.typingDelay, 0.01f);
    EXPECT_EQ(typing.textComp.get(), &label);
    EXPECT_FALSE(controls.activeSelf());
}

TEST_F(TypingTest, TypesThenClosesThePanelAndStartsTheLevelTwoSecondsLater) {
    typing.Typer("abc", 1.0f);
    std::vector<std::string> seen = play(63);
    std::vector<std::string> expected(59, "before");  // one second is sixty frames
    for (const char* s : {"", "a", "ab", "abc"}) expected.push_back(s);
    EXPECT_EQ(seen, expected);

    // The whole message stays for one more step plus two seconds.
    play(120);
    EXPECT_EQ(label.text, "abc");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(gameStarted());
    EXPECT_FALSE(audio.enabled());
    play(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(gameStarted());
    EXPECT_TRUE(audio.enabled());
    EXPECT_EQ(label.text, "");
}

TEST_F(TypingTest, AnEmptyMessageStartsClearTextOneStepLater) {
    typing.Typer("", 0);
    EXPECT_EQ(play(1), (std::vector<std::string>{""}));
    play(1 + 120 - 1);
    EXPECT_FALSE(gameStarted());
    play(1);
    EXPECT_TRUE(gameStarted());
}

TEST_F(TypingTest, ASecondMessageTypesBesideTheFirstUntilTheShorterEnds) {
    typing.Typer("abcdef", 0);
    play(2);  // "", "a"
    typing.Typer("xy", 0);
    // Each frame the later routine writes last, until it has finished; then the first goes on alone.
    EXPECT_EQ(play(7), (std::vector<std::string>{"", "x", "xy", "abcde", "abcdef", "abcdef", "abcdef"}));
}

}  // namespace
